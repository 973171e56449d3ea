# The settings tests, one program each (read by the Linux and the Windows
# builds).
set(K7_SETTINGS_TESTS
  AddressMapTest.cpp
  CapacityCurveCellTest.cpp
  CapacityCurveTest.cpp
  DutyClassTest.cpp
  LiveComputationTest.cpp
  LiveTickTest.cpp
  PendingTemporaryTest.cpp
  SafeSaveTest.cpp
  SaveFailureTest.cpp
  SensitivityTest.cpp
  SettingsDecodeTest.cpp
  SettingsFileTest.cpp
  SettingsImageTest.cpp
  StorageLogTest.cpp
  TransferFailureTest.cpp
  TransferTest.cpp)
