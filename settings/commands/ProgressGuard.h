#pragma once
// Shows the progress window with a caption. The operation closes it itself at
// its own point; when an error ends the operation first, the guard closes it
// on the way out.
#include <exception>
#include <string>

#include "Progress.h"

class ProgressGuard {
 public:
  explicit ProgressGuard(const std::string& caption) : exceptions_(std::uncaught_exceptions()) {
    Progress().SetCaption(caption);
    Progress().Show();
  }
  ~ProgressGuard() {
    if (std::uncaught_exceptions() > exceptions_) Progress().Close();
  }
  ProgressGuard(const ProgressGuard&) = delete;
  ProgressGuard& operator=(const ProgressGuard&) = delete;

 private:
  int exceptions_;
};
