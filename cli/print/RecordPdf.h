#pragma once
// Lays out a settings record on A4 pages and writes them as a PDF with Qt's
// own PDF output (QPdfWriter and QPainter): Cyrillic text in an embedded
// font, tables with a header row repeated on every page they cross, the load
// charts and the histogram drawn as pictures, the footer and page number on
// every page. Needs a QGuiApplication (the offscreen platform serves).
#include <string>

#include "SettingsRecord.h"

// The family the record is set in; it holds Cyrillic and is embedded.
inline constexpr const char* RecordFontFamily = "Liberation Sans";

// Writes `record` to `path`; false, with `error` set, when the file cannot
// be written or the font is missing.
bool WriteRecordPdf(const SettingsRecord& record, const std::string& path, std::string& error);
