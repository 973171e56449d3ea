# The protocol tests (read by the Linux and the Windows builds): the fast
# ones, and the slow ones (failed exchanges, the search).
set(K7_PROTOCOL_TESTS
  ExchangeTest.cpp MemoryOperationsTest.cpp TextOperationsTest.cpp
  ClockOperationsTest.cpp DateTimeTest.cpp)
set(K7_PROTOCOL_SLOW_TESTS FaultTest.cpp FindRecorderTest.cpp)
# On a bare pseudo-terminal the test holds: Linux only.
set(K7_PROTOCOL_LINUX_TESTS StaleInputTest.cpp)
