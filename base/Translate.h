#pragma once
// Our own texts in the user's language. Source texts are English; a program
// installs a translator (Qt's translation system) and every text written with
// Translate() goes through it. Without one the source text is used.
// lupdate reads Translate() as it reads QCoreApplication::translate().
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// `context` groups the texts of one unit; `n` >= 0 picks the plural form and
// replaces every "%n" with it. UTF-8 in and out.
std::string Translate(const char* context, const char* source, const char* disambiguation = nullptr, long long n = -1);

// Marks a text for translation where it is declared, to be translated with
// Translate(context, text) where it is shown; lupdate reads it as
// QT_TRANSLATE_NOOP.
#define TRANSLATABLE(context, text) text

// A count as Translate() takes it, any file size included (lupdate reads no
// template argument in a call).
constexpr long long CountOf(uint64_t n) {
  return n > static_cast<uint64_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(n);
}

using TranslateFunction = std::string (*)(const char* context, const char* source, const char* disambiguation,
                                          long long n);
// Installs the translator; nullptr puts the source texts back.
void SetTranslateFunction(TranslateFunction translate);

// `text` with %1, %2, ... replaced by `values` in order (as QString::arg).
std::string FillIn(std::string text, std::initializer_list<std::string> values);
