#pragma once
// Environment variables of the test process, set the same way on every
// system. Under Wine the port list KAMEYA7_PORTS (the devices behind COM1,
// COM2, ...) is carried over to the COM port links of the Wine prefix as
// well, so the Windows build of a test finds the same devices behind the
// same port numbers as the Linux build.
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>

// Sets `name` to `value`, or removes it when `value` is nothing.
void SetTestEnv(const std::string& name, const std::optional<std::string>& value);

// Sets (or, with nothing, removes) a variable for its lifetime and puts the
// old value back at the end. Inline: the Windows build's SetTestEnv lives in
// a library linked after this one.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) saved_ = old;
    SetTestEnv(name_, value);
  }
  ~ScopedEnv() {
    try {
      SetTestEnv(name_, saved_);
    } catch (const std::exception&) {
      // A destructor throws nothing; the next test sets what it needs.
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};
