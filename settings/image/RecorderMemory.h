#pragma once
// Byte addresses of the recorder's working memory (memory space msRam) and
// data storage (msStorage) that the program reads or writes, with what each
// holds. The settings memory is AddressMap.h. Every other file names these
// constants instead of numbers, and the areas at the end name the regions
// for people (the protocol trace's decoding).
//
// Multi-byte values are little-endian. A date-time stamp is the eight-byte
// clock record: its time word at the address, its date word at address + 4.
#include <array>
#include <cstdint>

// ---- Working memory (msRam) ----------------------------------------------
constexpr int32_t RamStatusByteAddr = 6;       // byte: discrete channels in bits 1..7
constexpr int32_t RamConverterWordsAddr = 32;  // eight 16-bit converter words, 32..47
constexpr int RamConverterWordCount = 8;       // the reference code, then the five sensors' codes and two more
constexpr int32_t RamConverterWordSize = 2;
// Address of converter word k (0..7).
constexpr int32_t RamConverterWordAddr(int k) { return RamConverterWordsAddr + RamConverterWordSize * k; }
// Five 32-bit counters the storage read-out copies into the storage (and the
// clearing of the statistics resets), then the 16-bit log position: the
// index of the next log record.
constexpr std::array<int32_t, 5> RamReadoutCounterAddr = {164, 168, 172, 176, 180};
constexpr int32_t RamLogPositionAddr = 184;
constexpr int32_t RamCurrentLoadAddr = 311;  // Float24: the load in percent as the recorder computes it

// ---- Data storage (msStorage) ---------------------------------------------
constexpr int32_t StorageSize = 65536;     // addresses 0..65535
constexpr int32_t StorageBlockSize = 8;    // one ReadBlock; a storage file is 8192 of them
constexpr int32_t StorageCounterSize = 4;  // the statistics' 32-bit values and counters

// Service information: counted texts in 32-byte slots (512..767 and the
// registration number's at 1094..1125), the installation date and whether
// the information is complete and confirmed.
constexpr int32_t StorageServiceInfoAddr = 512;
constexpr int32_t StorageTextSlotChars = 31;          // characters a 32-byte slot holds
constexpr int32_t StorageInstallationDateAddr = 768;  // date-time stamp
constexpr int32_t StorageRegistrationNumberAddr = 1094;
constexpr int32_t StorageServiceInfoStateAddr = 1126;  // byte: ServiceInfoConfirmed or ServiceInfoNotConfirmed
constexpr uint8_t ServiceInfoConfirmed = 0;
constexpr uint8_t ServiceInfoNotConfirmed = 255;
// One text of the service information. `readLimit` is the longest text read
// back: four slots were once allowed 63 characters, so a longer text already
// in the recorder reads with that limit; every text is written with at most
// StorageTextSlotChars.
struct ServiceInfoSlot {
  int32_t address;
  uint8_t readLimit;
  const char* meaning;
};
// In the order in which the service information window reads and writes them.
inline constexpr std::array<ServiceInfoSlot, 9> ServiceInfoSlots = {{
    {StorageServiceInfoAddr, 31, "crane make"},
    {544, 31, "crane serial number"},
    {StorageRegistrationNumberAddr, 31, "crane registration number"},
    {576, 31, "load limiter type"},
    {608, 31, "load limiter serial number"},
    {640, 63, "crane owner"},
    {672, 63, "service organisation"},
    {704, 63, "service organisation's permit number"},
    {736, 63, "name of the installer"},
}};

// Stamped and copied at each storage read-out.
constexpr int32_t StorageReadoutStampAddr = 776;  // date-time stamp of the last read-out
constexpr std::array<int32_t, 5> StorageReadoutCounterCopyAddr = {784, 788, 792, 796, 800};  // of RamReadoutCounterAddr
constexpr int32_t StorageLogPositionCopyAddr = 804;  // 16-bit, of RamLogPositionAddr
// The discrete channels' messages, copied from the settings memory: seven
// counted texts of up to 4 characters in 5-byte slots, 1127..1161.
constexpr int32_t StorageChannelTextsAddr = 1127;
constexpr int32_t StorageChannelTextChars = 4;
constexpr int32_t StorageChannelTextSlotSize = 5;
constexpr int StorageChannelTextCount = 7;
constexpr int32_t StorageChannelTextsEnd =
    StorageChannelTextsAddr + StorageChannelTextCount * StorageChannelTextSlotSize;
// Slot of channel text k (0..6).
constexpr int32_t StorageChannelTextAddr(int k) { return StorageChannelTextsAddr + StorageChannelTextSlotSize * k; }

// Statistics: eight 32-bit values, then four groups of 64 bytes, each
// fourteen 32-bit counters followed by its date-time stamp.
constexpr int32_t StorageStatisticsValuesAddr = 806;
constexpr int StorageStatisticsValueCount = 8;
constexpr int32_t StorageStatisticsValueAddr(int k) { return StorageStatisticsValuesAddr + StorageCounterSize * k; }
constexpr int32_t StorageTotalCyclesAddr = StorageStatisticsValueAddr(0);           // total number of cycles
constexpr int32_t StorageCharacteristicAddr = StorageStatisticsValueAddr(4);        // characteristic number x 256
constexpr int32_t StorageResetStatisticsValueAddr = StorageStatisticsValueAddr(5);  // reset at every read-out
constexpr int32_t StorageStatisticsGroup0Addr = 838;
constexpr int32_t StorageStatisticsGroupSize = 64;
constexpr int StorageStatisticsGroups = 4;
constexpr int StorageStatisticsGroupCounters = 14;
constexpr int32_t StorageGroupStampOffset = StorageStatisticsGroupCounters * StorageCounterSize;  // 56
constexpr int32_t StorageStatisticsGroupAddr(int g) {
  return StorageStatisticsGroup0Addr + StorageStatisticsGroupSize * g;
}
constexpr int32_t StorageStatisticsGroupStampAddr(int g) {
  return StorageStatisticsGroupAddr(g) + StorageGroupStampOffset;
}
constexpr int32_t StorageStatisticsEnd = StorageStatisticsGroupAddr(StorageStatisticsGroups);
static_assert(StorageGroupStampOffset + 8 == StorageStatisticsGroupSize, "a group ends with its stamp");
static_assert(StorageStatisticsValueAddr(StorageStatisticsValueCount) == StorageStatisticsGroup0Addr &&
                  StorageStatisticsEnd == StorageRegistrationNumberAddr,
              "the statistics run without a gap from the values to the registration number's slot");
// The load histogram is counters 1..13 of group 0: class k (0..12) is
// counter k + 1.
constexpr int32_t StorageHistogramCountAddr(int32_t groupAddr, int histogramClass) {
  return groupAddr + StorageCounterSize * (histogramClass + 1);
}
constexpr int32_t StorageHistogramAddr = StorageHistogramCountAddr(StorageStatisticsGroup0Addr, 0);
// Group 1 and its stamp are reset at every read-out; so is the copy of RAM
// counter 172.
constexpr int32_t StorageStatisticsGroup1Addr = StorageStatisticsGroupAddr(1);
constexpr int32_t StorageStatisticsGroup1StampAddr = StorageStatisticsGroupStampAddr(1);
constexpr int32_t StorageResetCounterCopyAddr = StorageReadoutCounterCopyAddr[2];

// The operational log: 1984 records of 32 bytes; the bytes not named are not read.
constexpr int32_t StorageLogAddr = 2048;
constexpr int32_t StorageLogRecordSize = 32;
constexpr int32_t StorageLogRecordCount = 1984;
constexpr int32_t StorageLogRecordAddr(int32_t index) { return StorageLogAddr + StorageLogRecordSize * index; }
constexpr int32_t LogRecordFlagsOffset = 0;     // byte: bit 7 an empty slot, bits 0..6 the discrete commands
constexpr int32_t LogRecordDateOffset = 1;      // 8-byte clock record
constexpr int32_t LogRecordReachOffset = 16;    // Float24, m
constexpr int32_t LogRecordWeightOffset = 19;   // Float24, t
constexpr int32_t LogRecordLoadOffset = 22;     // Float24, %
constexpr int32_t LogRecordAzimuthOffset = 25;  // Float24, degrees
constexpr uint8_t LogSlotEmptyFlags = 0xFF;     // what clearing writes into a record's flags

// ---- Areas, for people ----------------------------------------------------
// A region [first, end) and its name; a region of records numbers them.
struct RecorderArea {
  int32_t first;
  int32_t end;
  const char* name;
  int32_t recordSize = 0;
};
inline constexpr std::array<RecorderArea, 4> RamAreas = {{
    {RamStatusByteAddr, RamStatusByteAddr + 1, "status byte"},
    {RamConverterWordsAddr, RamConverterWordAddr(RamConverterWordCount), "converter codes"},
    {RamReadoutCounterAddr.front(), RamLogPositionAddr + 2, "counters"},
    {RamCurrentLoadAddr, RamCurrentLoadAddr + 3, "current load"},
}};
inline constexpr std::array<RecorderArea, 9> StorageAreas = {{
    {StorageServiceInfoAddr, StorageInstallationDateAddr, "service information"},
    {StorageInstallationDateAddr, StorageReadoutStampAddr, "service information, date"},
    {StorageReadoutStampAddr, StorageReadoutCounterCopyAddr.front(), "read-out stamp"},
    {StorageReadoutCounterCopyAddr.front(), StorageStatisticsValuesAddr, "counters"},
    {StorageStatisticsValuesAddr, StorageStatisticsEnd, "statistics"},
    {StorageRegistrationNumberAddr, StorageServiceInfoStateAddr, "service information"},
    {StorageServiceInfoStateAddr, StorageServiceInfoStateAddr + 1, "service information state"},
    {StorageChannelTextsAddr, StorageChannelTextsEnd, "channel messages"},
    {StorageLogAddr, StorageSize, "log", StorageLogRecordSize},
}};
// The area holding `address`, or nullptr.
template <std::size_t N>
constexpr const RecorderArea* FindRecorderArea(const std::array<RecorderArea, N>& areas, int32_t address) {
  for (const RecorderArea& area : areas) {
    if (address >= area.first && address < area.end) return &area;
  }
  return nullptr;
}
