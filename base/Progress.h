#pragma once
// The calling protocol of the progress window: the long transfers set a
// caption, show it, move its bar and close it. The window program installs
// its progress window; tests and the command line install their own.
#include <string>

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Show() = 0;
  virtual void SetPosition(int percent) = 0;
  virtual void Close() = 0;
};

// The installed progress window; a silent default until one is installed.
ProgressSink& Progress();
void SetProgress(ProgressSink* sink);
