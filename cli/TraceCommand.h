#pragma once
// "trace": a protocol trace (the file KAMEYA7_TRACE names) decoded for
// people to read, one line per exchange: time, command, memory space,
// address with the settings field or storage area it falls in, the data as a
// value, and how each attempt ended. Then the counts, the longest gap and the
// time each kind of command took. `failuresOnly`: only the exchanges that did
// not go through on their first attempt, each with the two before it. A
// damaged or truncated trace decodes as far as it can (exit 3, where it
// stopped on stderr). The trace is read as it is decoded: a trace of any
// length takes little memory. Lines timed before the line above them are
// counted as out of order, and their exchanges' time is left out.
#include <string>

int DecodeTraceFile(const std::string& path, bool failuresOnly);
