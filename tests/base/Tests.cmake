# The base tests (read by the Linux and the Windows builds).
set(K7_BASE_TESTS Cp1251Test.cpp Float24Test.cpp FormatValueTest.cpp InteractionTest.cpp ParseTextTest.cpp)
