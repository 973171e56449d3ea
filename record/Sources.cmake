# The sources of the settings record's library (read by the build and by the
# Windows compile check).
set(K7_RECORD_SOURCES
  DutyRecord.cpp
  RecordPages.cpp
  RecordPdf.cpp
  SettingsRecord.cpp)
