#pragma once
// Lays out a settings record on the pages of any paged device (a PDF writer,
// a printer, a print preview): Cyrillic text in the record's font, tables
// with a header row repeated on every page they cross, the load charts and
// the histogram drawn as pictures, the footer and page number on every page.
// Needs a QGuiApplication (the offscreen platform serves).
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <string>

#include "SettingsRecord.h"

// The family the record is set in; it holds Cyrillic and is embedded.
inline constexpr const char* RecordFontFamily = "Liberation Sans";
inline constexpr double RecordMarginMm = 15;

// Whether the record's font is installed; when not, `error` says which to install.
bool RecordFontInstalled(std::string& error);

// A4 portrait with the record's margins.
QPageLayout RecordPageLayout();

// `record` drawn on `device` from its present page on; false, with `error`
// set, when the font is missing or the device cannot be painted.
bool DrawRecordPages(const SettingsRecord& record, QPagedPaintDevice& device, std::string& error);
