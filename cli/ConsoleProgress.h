#pragma once
// The progress window of the long transfers on a terminal: one line on
// stderr with the caption, a bar and the percentage, redrawn in place and
// never wider than the terminal (a wider one would wrap and be drawn anew
// on every line). When the output is not a terminal nothing is drawn at all.
#include <string>

#include "Progress.h"

class ConsoleProgress : public ProgressSink {
 public:
  explicit ConsoleProgress(bool draw);  // installs itself
  ~ConsoleProgress() override;          // ends a drawn line, puts the default back

  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void Show() override;
  void SetPosition(int percent) override;
  void Close() override;

  // The line drawn for `percent` (0..100; values beyond are clamped) on a
  // terminal `columns` wide: narrower than that, the bar shortened first,
  // then the caption cut.
  static std::string Line(const std::string& caption, int percent, int columns);

 private:
  void Draw();

  bool draw_;
  bool visible_ = false;
  int percent_ = 0;
  int drawnPercent_ = -1;
  std::string drawn_;
  std::string caption_;
};
