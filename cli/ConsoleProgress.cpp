#include "ConsoleProgress.h"

#include <algorithm>
#include <iostream>

#include "TextWidth.h"

namespace {
constexpr int BarWidth = 40;
}

ConsoleProgress::ConsoleProgress(bool draw) : draw_(draw) { SetProgress(this); }

ConsoleProgress::~ConsoleProgress() {
  Close();
  SetProgress(nullptr);
}

std::string ConsoleProgress::Line(const std::string& caption, int percent) {
  percent = std::clamp(percent, 0, 100);
  const int filled = percent * BarWidth / 100;
  std::string line = caption + " [" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(BarWidth - filled), ' ') + "] ";
  const std::string number = std::to_string(percent);
  return line + std::string(3 - number.size(), ' ') + number + "%";
}

void ConsoleProgress::Show() {
  visible_ = true;
  percent_ = 0;
  drawnPercent_ = -1;
  Draw();
}

void ConsoleProgress::SetPosition(int percent) {
  percent_ = percent;
  if (visible_) Draw();
}

void ConsoleProgress::Close() {
  // The bar goes once the transfer is over.
  if (visible_ && draw_ && drawnPercent_ >= 0) {
    std::cerr << '\r' << std::string(DisplayWidth(Line(caption_, 100)), ' ') << '\r' << std::flush;
  }
  visible_ = false;
}

void ConsoleProgress::Draw() {
  if (!draw_ || percent_ == drawnPercent_) return;
  // The transfers end by setting 0 before they close: the bar is cleared
  // then, not drawn empty.
  if (percent_ <= 0 && drawnPercent_ > 0) return;
  drawnPercent_ = percent_;
  std::cerr << '\r' << Line(caption_, percent_) << std::flush;
}
