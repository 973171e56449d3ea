#pragma once
// Lays out a settings record on A4 pages and writes them as a PDF with Qt's
// own PDF output (QPdfWriter and QPainter): Cyrillic text in an embedded
// font, tables with a header row repeated on every page they cross, the load
// charts and the histogram drawn as pictures, the footer and page number on
// every page. Needs a QGuiApplication (the offscreen platform serves).
#include <QByteArray>
#include <string>

#include "SettingsRecord.h"

// The family the record is set in; it holds Cyrillic and is embedded.
inline constexpr const char* RecordFontFamily = "Liberation Sans";

// `record` as the bytes of a PDF file in `pdf`; false, with `error` set,
// when the font is missing or the pages cannot be drawn.
bool WriteRecordPdf(const SettingsRecord& record, QByteArray& pdf, std::string& error);
