#include "ConsoleOutput.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A longer line is handed in parts, at a character's end.
constexpr std::size_t LongestPending = 1 << 16;

// The length of `text` without an unfinished UTF-8 sequence at its end.
std::size_t WholeCharacters(const std::string& text) {
  std::size_t start = text.size();
  for (int back = 0; back < 4 && start > 0; ++back) {
    const auto byte = static_cast<unsigned char>(text[start - 1]);
    if ((byte & 0xC0) != 0x80) {  // a lead byte or a plain one
      --start;
      const std::size_t needed = byte >= 0xF8 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return text.size() - start >= needed ? text.size() : start;
    }
    --start;
  }
  return text.size();  // no lead byte in reach: not UTF-8, handed as it is
}

}  // namespace

LineWriter::~LineWriter() { Hand(pending_.size()); }

LineWriter::int_type LineWriter::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_.push_back(traits_type::to_char_type(c));
  HandWholeLines();
  return c;
}

std::streamsize LineWriter::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  HandWholeLines();
  return count;
}

int LineWriter::sync() {
  Hand(WholeCharacters(pending_));
  return 0;
}

void LineWriter::Hand(std::size_t length) {
  if (length == 0) return;
  sink_(pending_.substr(0, length));
  pending_.erase(0, length);
}

void LineWriter::HandWholeLines() {
  const std::size_t end = pending_.rfind('\n');
  if (end != std::string::npos) Hand(end + 1);
  if (pending_.size() >= LongestPending) Hand(WholeCharacters(pending_));
}

#ifdef _WIN32

namespace {

// The console's own wide call when `handle` is a console, the bytes
// unchanged otherwise.
LineWriter::Sink HandleSink(DWORD which) {
  return [which](const std::string& utf8) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
      const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
      std::wstring wide(static_cast<std::size_t>(length), L'\0');
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
      DWORD written = 0;
      WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
      return;
    }
    std::size_t done = 0;
    while (done < utf8.size()) {
      DWORD written = 0;
      if (!WriteFile(handle, utf8.data() + done, static_cast<DWORD>(utf8.size() - done), &written, nullptr) ||
          written == 0)
        return;
      done += written;
    }
  };
}

}  // namespace

void InstallConsoleOutput() {
  // Never destroyed: the streams flush them once more as the program ends.
  static auto* const output = new LineWriter(HandleSink(STD_OUTPUT_HANDLE));
  static auto* const error = new LineWriter(HandleSink(STD_ERROR_HANDLE));
  std::cout.flush();
  std::cerr.flush();
  std::cout.rdbuf(output);
  std::cerr.rdbuf(error);
  // A message is one line, not one write for every piece of it; questions
  // and the progress line flush themselves.
  std::cerr.unsetf(std::ios::unitbuf);
}

#else

void InstallConsoleOutput() {}

#endif
