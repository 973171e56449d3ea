#include "Translate.h"

namespace {

TranslateFunction installed = nullptr;

}  // namespace

std::string Translate(const char* context, const char* source, const char* disambiguation, long long n) {
  if (installed) return installed(context, source, disambiguation, n);
  std::string text = source;
  if (n < 0) return text;
  const std::string number = std::to_string(n);
  for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size())) {
    text.replace(at, 2, number);
  }
  return text;
}

void SetTranslateFunction(TranslateFunction translate) { installed = translate; }

std::string FillIn(std::string text, std::initializer_list<std::string> values) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
    const std::size_t index = marker ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
    if (marker && index < values.size()) {
      filled += *(values.begin() + index);
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
