#pragma once
// The three kinds of error that end the operation in progress. The program
// does not catch them in its handlers: they travel to the event dispatch,
// which shows them in a message box and lets the program go on.
#include <stdexcept>
#include <string>

// An index or value outside its range (an image address beyond 0..4945, ...).
class RangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A floating-point fault: overflow, division by zero, an invalid argument.
class FloatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened, created, read or written; the text names the
// file and the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
