#pragma once
// The recorder protocol: the 11-byte command/reply frame exchange and the
// typed operations on the recorder's four memory spaces built on it.
//
// Every operation returns true only when all its exchanges got a valid
// reply; on false its outputs keep the values they had on entry (ReadText
// excepted, see below). Nothing here shows a message.
#include <cstdint>
#include <string>

#include "Extended.h"
#include "Frame.h"

enum TMemorySpace : uint8_t { msRam = 0, msStorage = 1, msSettings = 2, msClock = 3 };

// Module state of the exchange, shared by every caller.
extern uint8_t CommandFrame[FrameSize];  // the frame being sent; then its echo
extern uint8_t ReplyFrame[FrameSize];    // the last reply; valid after a successful SendCommand
extern int32_t AttemptsLeft;             // attempts remaining in the current SendCommand
extern bool LinkOpen;                    // a port is open on which the recorder is probed or found
extern bool SearchActive;                // the search runs: SendCommand reports its attempts

constexpr uint16_t ProgramVersion = 0x0103;
// The recorder's line rate (8N2); the search and every connection open the port at it.
constexpr int32_t RecorderBaud = 38400;

// One exchange: sends the frame for (code & 0x1F, address, data), reads its
// echo and the reply, and checks marker and checksum; up to MaxAttempts
// attempts with a port reopen between them. False at once while LinkOpen is false.
bool SendCommand(uint8_t code, uint16_t address, uint32_t data);

// Told when an attempt fails only because its echo differs from the frame
// sent while a valid reply followed it (the search notes it for the port).
class EchoMismatchListener {
 public:
  virtual ~EchoMismatchListener() = default;
  virtual void EchoDiffered() = 0;
};
// nullptr: nobody is told.
void SetEchoMismatchListener(EchoMismatchListener* listener);

// Firmware version word (command 19).
bool ReadVersion(uint16_t& version);

// Plain reads: one eight-byte read at the address (only its low 16 bits are
// sent); the narrower reads use the first bytes of it.
bool ReadByte(uint8_t space, int32_t address, uint8_t& value);
bool ReadWord(uint8_t space, int32_t address, uint16_t& value);
// w0 is the word at the address, w3 the word at address + 6.
bool ReadFourWords(uint8_t space, int32_t address, uint16_t& w0, uint16_t& w1, uint16_t& w2, uint16_t& w3);
bool ReadFloat(uint8_t space, int32_t address, Extended& value);
bool ReadLong(uint8_t space, int32_t address, uint32_t& value);
bool ReadBlock(uint8_t space, int32_t address, uint8_t (&block)[8]);

// Plain writes: one exchange. The clock takes only WriteLong.
// WriteFloat throws FloatError (before any exchange) when the value does not
// fit a Float24.
bool WriteByte(uint8_t space, int32_t address, uint8_t value);
bool WriteWord(uint8_t space, int32_t address, uint16_t value);
bool WriteFloat(uint8_t space, int32_t address, Extended value);
bool WriteLong(uint8_t space, int32_t address, uint32_t value);

// Counted text (length byte, then the characters as raw Windows-1251 bytes).
// ReadText empties the text first; a length above maxLength gives true and an
// empty text; a failed read leaves the characters read so far.
bool ReadText(uint8_t space, int32_t address, std::string& text, uint8_t maxLength);
// Writes the length (cut to maxLength) and the characters, one byte per exchange.
bool WriteText(uint8_t space, int32_t address, const std::string& text, uint8_t maxLength);

// Eight-byte packed-BCD date-time record. The clock space always uses
// address 0 (WriteClock also writes the second copy at 8). dateTime is days
// since 30 Dec 1899 plus the time of day as the fraction.
bool ReadClock(uint8_t space, int32_t address, double& dateTime);
bool WriteClock(uint8_t space, int32_t address);  // local time from UI().Now()
// The date-time of a record already in memory (a storage file), decoded as
// ReadClock decodes a record it reads; false (dateTime unchanged) where
// ReadClock would fail. currentYear places the two-digit year.
bool DecodeClockRecord(const uint8_t (&record)[8], int currentYear, double& dateTime);

bool StorageReadBegin();  // command 17
bool StorageReadEnd();    // command 18

// 0..99 to packed BCD (45 -> 0x45).
uint8_t ByteToBcd(uint8_t value);
