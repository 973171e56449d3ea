#pragma once
// The programs' standard output and error written whole lines at a time. A
// Windows console takes them as UTF-16 (WriteConsoleW), whatever its code
// page; a file or a pipe gets the UTF-8 bytes as they are. A console that is
// handed UTF-8 a few bytes at a time shows every Cyrillic letter as a
// replacement character.
#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>

// Gathers what a stream writes and hands `sink` every finished line, and on
// a flush everything written so far; a UTF-8 sequence is never cut in two.
class LineWriter : public std::streambuf {
 public:
  using Sink = std::function<void(const std::string&)>;
  explicit LineWriter(Sink sink) : sink_(std::move(sink)) {}
  ~LineWriter() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void Hand(std::size_t length);
  void HandWholeLines();

  Sink sink_;
  std::string pending_;
};

// On Windows: std::cout and std::cerr through a LineWriter each, for the
// program's lifetime (std::cerr then waits for a line's end or a flush).
// Elsewhere nothing changes.
void InstallConsoleOutput();
