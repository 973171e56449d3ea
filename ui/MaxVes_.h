#pragma once
// The capacity table: a grid of all capacity records (mode number, boom
// length, reach and capacity of three points) and an editor for the mode
// names. A cell is converted and stored when it is left for another one; the
// table always ends above the first row without a mode number. Closing the
// dialog stores nothing of the cell being edited.
#include <QLineEdit>
#include <QPointer>

#include "DialogWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The editor of a grid cell: a typed comma becomes a point.
class TCapacityCellEditor : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A grid cell, or none.
struct TGridCell {
  int column = -1;
  int row = -1;
  bool IsNone() const { return column < 0 || row < 0; }
};

class TMaxVes_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TMaxVes_Form();

  QPlainTextEdit* Memo1;  // mode names
  QLabel* StaticText1;    // " Реж."
  QLabel* StaticText2;    // "Длина стрелы", struck out for a boom of fixed length
  QLabel* StaticText3;    // "Точка 1"
  QLabel* StaticText4;    // "Вылет"
  QLabel* StaticText5;    // "Грузоп."
  QLabel* StaticText6;    // "Точка 2"
  QLabel* StaticText7;
  QLabel* StaticText8;
  QLabel* StaticText9;  // "Точка 3"
  QLabel* StaticText10;
  QLabel* StaticText11;
  QTableWidget* StringGrid1;
  QPushButton* Button1;  // "ЗАКРЫТЬ"

  // The cell selected last, or none.
  TGridCell EditedCell;

  // The text a cell shows (UTF-8 of the grid's text).
  QString CellText(int column, int row) const;
  // The editor of the cell being edited, or null.
  QLineEdit* CellEditor() const { return editor_; }

  // Grid and memo from the settings image; no cell edited.
  void FillCapacityGrid();
  // Converts and stores the text of the cell being left.
  void CommitCell(TGridCell cell);
  // ModeCount := the rows above the first empty mode cell; the rows below
  // are emptied.
  void CountCapacityRows();

  // A new cell was selected (the previous one being `previous`).
  void StringGrid1SelectCell(TGridCell cell, TGridCell previous);
  // The memo's text was changed by the user: stored whole, cut to 254.
  void Memo1Change();
  void Button1Click();

  void FormShow() override;
  void FormClose() override;

 private:
  void BuildHeaders();
  void BuildGrid();
  // The open cell editor's text becomes the cell's text; the editor closes.
  void TakeEditorText(TGridCell cell);
  // Closes the open cell editor, dropping what was typed into it.
  void DiscardEditor();
  void OpenEditor(TGridCell cell);
  void SetCellText(int column, int row, const QString& text);

  QPointer<QLineEdit> editor_;
  TGridCell editorCell_;
  bool loadingMemo_ = false;
  bool ignoreSelection_ = false;
};
