#pragma once
// The settings record as the bytes of a PDF file, A4 pages at 300 dpi drawn
// with Qt's own PDF output (QPdfWriter), the fonts embedded.
#include <QByteArray>
#include <string>

#include "SettingsRecord.h"

// `record` as the bytes of a PDF file in `pdf`; false, with `error` set,
// when the font is missing or the pages cannot be drawn.
bool WriteRecordPdf(const SettingsRecord& record, QByteArray& pdf, std::string& error);
