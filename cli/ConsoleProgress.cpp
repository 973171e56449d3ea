#include "ConsoleProgress.h"

#include <algorithm>
#include <iostream>

#include "ConsoleInteraction.h"
#include "TextWidth.h"

namespace {

constexpr int BarWidth = 40;
constexpr int ShortestBar = 10;
constexpr int UsualColumns = 80;  // when the terminal does not say

// The first `width` characters of `utf8`.
std::string Cut(const std::string& utf8, std::size_t width) {
  std::size_t end = 0, characters = 0;
  while (end < utf8.size() && characters < width) {
    ++end;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  return utf8.substr(0, end);
}

}  // namespace

ConsoleProgress::ConsoleProgress(bool draw) : draw_(draw) { SetProgress(this); }

ConsoleProgress::~ConsoleProgress() {
  Close();
  SetProgress(nullptr);
}

std::string ConsoleProgress::Line(const std::string& caption, int percent, int columns) {
  percent = std::clamp(percent, 0, 100);
  // The last column stays free: a character there moves some terminals'
  // cursor to the next line.
  const int around = 8;  // " [", "] " and "100%"
  const int room = std::max(columns - 1, ShortestBar + around);
  const int captionWidth = static_cast<int>(DisplayWidth(caption));
  const int barWidth = std::clamp(room - around - captionWidth, ShortestBar, BarWidth);
  const std::string shownCaption = captionWidth + barWidth + around > room
                                       ? Cut(caption, static_cast<std::size_t>(std::max(0, room - barWidth - around)))
                                       : caption;
  const int filled = percent * barWidth / 100;
  std::string line = shownCaption + " [" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(barWidth - filled), ' ') + "] ";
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
    std::cerr << '\r' << std::string(DisplayWidth(drawn_), ' ') << '\r' << std::flush;
  }
  visible_ = false;
}

void ConsoleProgress::Draw() {
  if (!draw_ || percent_ == drawnPercent_) return;
  // The transfers end by setting 0 before they close: the bar is cleared
  // then, not drawn empty.
  if (percent_ <= 0 && drawnPercent_ > 0) return;
  drawnPercent_ = percent_;
  const int columns = ErrorTerminalColumns();
  drawn_ = Line(caption_, percent_, columns > 0 ? columns : UsualColumns);
  std::cerr << '\r' << drawn_ << std::flush;
}
