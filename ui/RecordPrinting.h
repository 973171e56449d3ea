#pragma once
// Printing from the window: the crane's settings record, the pages of
// "kameya7-cli print", drawn by the record library (RecordPages) on a
// printer chosen in Qt's print dialog (any printer, or a PDF file) or in
// its print preview. With a storage file open in the storage window the
// storage pages follow; a program started on a storage file alone prints
// the storage pages only.
#include <string>

class QPrinter;
struct SettingsRecord;
class QWidget;

// The record of what the program holds now: the settings image under the
// name of its file (or as the recorder's), and the open storage file.
SettingsRecord RecordToPrint();

// Draws `record` on `printer`, set up with the record's page layout unless
// the caller changed it; false, with `error` set, when nothing was drawn.
bool PrintRecordOn(QPrinter& printer, const SettingsRecord& record, std::string& error);

// "Печать…": the print dialog, then the record on the printer chosen.
void PrintRecordCommand(QWidget* parent);
// The print preview of the record, from which it can be printed too.
void PreviewRecordCommand(QWidget* parent);

// Where a PDF of the record is proposed: the dialog folder and the name of
// the file printed, with ".pdf".
std::string ProposedPdfPath();
