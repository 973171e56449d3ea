#pragma once
// Where the environment names a locale the system has not got (LANG=ru_RU.UTF-8
// on a machine that never generated it), Qt switches to C.UTF-8 by itself and
// says so on stderr in four English lines. The programs choose their language
// from the variables alone (LanguageFromEnvironment), so the switch changes
// nothing for them and the lines only put a second language into their output.
// While a QuietLocaleFallback lives, that one warning is dropped; every other
// message goes where it went before.
class QuietLocaleFallback {
 public:
  QuietLocaleFallback();
  ~QuietLocaleFallback();
  QuietLocaleFallback(const QuietLocaleFallback&) = delete;
  QuietLocaleFallback& operator=(const QuietLocaleFallback&) = delete;
};
