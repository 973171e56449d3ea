// Win32 back end of the serial port: the communications functions with a
// fixed DCB and COMMTIMEOUTS, blocking (non-overlapped) I/O.
#ifdef _WIN32

#include <windows.h>

#include <string>

#include "ComPortBackend.h"

namespace {

HANDLE comHandle = INVALID_HANDLE_VALUE;

// 8N2, binary, and every other flag cleared: no parity check, no CTS/DSR
// flow control, DTR and RTS disabled (driven only by EscapeCommFunction), no
// DSR sensitivity, no XON/XOFF, no error-character replacement, no null
// stripping, no abort on error. The flags word ends up exactly 1.
void MakeLineFormat(DCB& dcb, int32_t baud) {
  dcb.BaudRate = static_cast<DWORD>(baud);
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fTXContinueOnXoff = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fAbortOnError = FALSE;
  dcb.fDummy2 = 0;
}

COMMTIMEOUTS ReadTimeouts(int32_t baud) {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = ReadIntervalTimeoutMs;
  timeouts.ReadTotalTimeoutMultiplier = ReadTotalTimeoutMultiplier(baud);
  timeouts.ReadTotalTimeoutConstant = ReadTotalTimeoutConstantMs;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = 0;
  return timeouts;
}

bool Configure(int32_t baud) {
  DCB dcb{};
  dcb.DCBlength = sizeof(dcb);
  if (!GetCommState(comHandle, &dcb)) return false;
  MakeLineFormat(dcb, baud);
  if (!SetCommState(comHandle, &dcb)) return false;
  COMMTIMEOUTS timeouts = ReadTimeouts(baud);
  return SetCommTimeouts(comHandle, &timeouts) != FALSE;
}

void Escape(DWORD function) { EscapeCommFunction(comHandle, function); }

// Why CreateFile refused the port. A port another program holds is refused
// as "access denied" (or, under Wine, as a lock or sharing violation);
// Windows has no other permission on a COM port. A name with no device
// behind it is "not found" (Wine: "invalid function").
ComOpenStatus OpenStatusOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_FUNCTION:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST: return ComOpenStatus::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY: return ComOpenStatus::Busy;
    case ERROR_PRIVILEGE_NOT_HELD: return ComOpenStatus::NoPermission;
    default: return ComOpenStatus::Failed;
  }
}

ComOpenResult Failure(ComOpenStatus status, DWORD error) { return {status, static_cast<int>(error)}; }

class Win32Port final : public ComDevice {
 public:
  ComOpenResult Open(const std::string& name, int32_t baud) override;
  bool IsOpen() const override { return comHandle != INVALID_HANDLE_VALUE; }
  void Close() override;
  void Purge() override;
  void SetDtr(bool on) override { Escape(on ? SETDTR : CLRDTR); }
  void SetRts(bool on) override { Escape(on ? SETRTS : CLRRTS); }
  bool Read(void* buffer, int32_t count) override;
  bool Write(const void* buffer, int32_t count) override;
};

}  // namespace

ComDevice& ComSystemDevice() {
  static Win32Port port;
  return port;
}

uint32_t ComTickCount() { return GetTickCount(); }

void ComSleep(uint32_t ms) { Sleep(ms); }

// ReadFile waits for the whole count under the COMMTIMEOUTS of the rule.
void ComSetReadWakesOnce(bool) {}

ComOpenResult Win32Port::Open(const std::string& name, int32_t baud) {
  if (name.empty()) return Failure(ComOpenStatus::Missing, ERROR_FILE_NOT_FOUND);
  comHandle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (comHandle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return Failure(OpenStatusOf(error), error);
  }
  // It opened but takes no serial line settings: no serial port.
  if (!Configure(baud)) {
    const DWORD error = GetLastError();
    Close();
    return Failure(ComOpenStatus::NotATty, error);
  }
  return {ComOpenStatus::Opened, 0};
}

// Windows gives a port up with the handle when the process ends: nothing
// outlives it.
void ComReleaseAtExit() {}

// The system's text for an error, in the user's own display language (a
// Russian Windows says it in Russian), as UTF-8; English only where the
// system has no text in that language.
std::string ComSystemErrorText(int systemError) {
  if (systemError == 0) return {};
  const auto systemText = [systemError](WORD language) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(systemError), language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string utf8;
    if (length && text) {
      const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
      utf8.resize(static_cast<std::size_t>(size));
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
    }
    if (text) LocalFree(text);
    return utf8;
  };
  std::string result = systemText(MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT));
  if (result.empty()) result = systemText(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  if (result.empty()) result = "error " + std::to_string(systemError);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == '.')) {
    result.pop_back();
  }
  return result;
}

void Win32Port::Close() {
  CloseHandle(comHandle);
  comHandle = INVALID_HANDLE_VALUE;
}

void Win32Port::Purge() {
  DWORD errors = 0;
  COMSTAT status{};
  ClearCommError(comHandle, &errors, &status);
  PurgeComm(comHandle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

bool Win32Port::Read(void* buffer, int32_t count) {
  DWORD received = 0;
  const BOOL ok = ReadFile(comHandle, buffer, static_cast<DWORD>(count), &received, nullptr);
  return ok && received == static_cast<DWORD>(count);
}

// The write's own result is not consulted: the byte count decides.
// FlushFileBuffers returns once the driver has sent everything.
bool Win32Port::Write(const void* buffer, int32_t count) {
  DWORD sent = 0;
  WriteFile(comHandle, buffer, static_cast<DWORD>(count), &sent, nullptr);
  FlushFileBuffers(comHandle);
  return sent == static_cast<DWORD>(count);
}

#endif  // _WIN32
