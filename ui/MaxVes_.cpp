#include "MaxVes_.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <array>

#include "AddressMap.h"
#include "CapacityTable.h"
#include "Cp1251.h"
#include "Fonts.h"
#include "GridText.h"
#include "Placement.h"
#include "SettingsImage.h"

namespace {

constexpr std::array<int, CapacityGridColumns> ColumnWidths = {26, 59, 59, 63, 59, 59, 59, 59};
constexpr int RowHeight = 18;
constexpr int GridLeft = 4;
constexpr int HeaderTop = 60;
constexpr int HeaderRowHeight = 16;
constexpr int GridTop = HeaderTop + 2 * HeaderRowHeight;

const char* const DesignModeNames =
    "12345678901234\n12345678901234\n12345678901234\n12345678901234\n"
    "12345678901234\n12345678901234\n12345678901234\n12345678901234\n"
    "12345678901234\n12345678901234\n12345678901234\n12345678901234\n"
    "12345678901234\n12345678901234\n12345678901234\n12345678901234";

// The settings keep the lines separated by CR LF; the memo by LF.
QString ModeNamesForMemo(const std::string& stored) {
  QString text = QString::fromStdString(Cp1251ToUtf8(stored));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string ModeNamesForSettings(QString text) {
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return Utf8ToCp1251(text.toStdString());
}

// The cell editors belong to the form: the grid opens one on the current
// cell, and its text reaches the cell only when the cell is left.
class CellDelegate : public TGridTextDelegate {
 public:
  explicit CellDelegate(QObject* parent) : TGridTextDelegate(parent) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* editor = new TCapacityCellEditor(parent);
    editor->setFrame(false);
    return editor;
  }
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
};

QLabel* MakeHeader(const char* caption, QWidget* parent, int firstColumn, int columns, int row, int rows) {
  int left = GridLeft + 1;
  for (int c = 0; c < firstColumn; ++c) left += ColumnWidths[static_cast<std::size_t>(c)];
  int width = 0;
  for (int c = firstColumn; c < firstColumn + columns; ++c) width += ColumnWidths[static_cast<std::size_t>(c)];
  auto* header = new QLabel(QString::fromUtf8(caption), parent);
  header->setGeometry(left, HeaderTop + row * HeaderRowHeight, width, rows * HeaderRowHeight);
  header->setAlignment(Qt::AlignCenter);
  header->setFrameStyle(QFrame::Box | QFrame::Plain);
  header->setWordWrap(true);
  return header;
}

}  // namespace

void TCapacityCellEditor::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.size() == 1 && typed.at(0).unicode() < 128) {
    const char mapped = TypedCapacityCharacter(static_cast<char>(typed.at(0).unicode()));
    if (mapped != typed.at(0).unicode()) {
      insert(QString(QChar::fromLatin1(mapped)));
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

TMaxVes_Form::TMaxVes_Form() : TDialogWindow("MaxVes_Form", "Грузоподъемность", 484, 325) {
  Memo1 = new QPlainTextEdit(QString::fromUtf8(DesignModeNames), this);
  Memo1->setGeometry(4, 4, 473, 53);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setTabChangesFocus(false);
  BuildHeaders();
  BuildGrid();
  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(4, 294, 96, 25));

  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!loadingMemo_) Memo1Change();
  });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int previousRow, int previousColumn) {
            if (!ignoreSelection_) StringGrid1SelectCell({column, row}, {previousColumn, previousRow});
          });
  connect(Button1, &QPushButton::clicked, this, &TMaxVes_Form::Button1Click);
}

void TMaxVes_Form::BuildHeaders() {
  StaticText1 = MakeHeader(" Реж.", this, 0, 1, 0, 2);
  StaticText2 = MakeHeader("Длина стрелы", this, 1, 1, 0, 2);
  QFont struck = StaticText2->font();
  struck.setStrikeOut(true);
  StaticText2->setFont(struck);
  StaticText3 = MakeHeader("Точка 1", this, 2, 2, 0, 1);
  StaticText4 = MakeHeader("Вылет", this, 2, 1, 1, 1);
  StaticText5 = MakeHeader("Грузоп.", this, 3, 1, 1, 1);
  StaticText6 = MakeHeader("Точка 2", this, 4, 2, 0, 1);
  StaticText7 = MakeHeader("Вылет", this, 4, 1, 1, 1);
  StaticText8 = MakeHeader("Грузоп.", this, 5, 1, 1, 1);
  StaticText9 = MakeHeader("Точка 3", this, 6, 2, 0, 1);
  StaticText10 = MakeHeader("Вылет", this, 6, 1, 1, 1);
  StaticText11 = MakeHeader("Грузоп.", this, 7, 1, 1, 1);
}

void TMaxVes_Form::BuildGrid() {
  StringGrid1 = new QTableWidget(CapacityGridRows, CapacityGridColumns, this);
  StringGrid1->horizontalHeader()->setVisible(false);
  StringGrid1->verticalHeader()->setVisible(false);
  StringGrid1->verticalHeader()->setMinimumSectionSize(RowHeight);
  StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
  int width = 0;
  for (int c = 0; c < CapacityGridColumns; ++c) {
    StringGrid1->setColumnWidth(c, ColumnWidths[static_cast<std::size_t>(c)]);
    width += ColumnWidths[static_cast<std::size_t>(c)];
  }
  StringGrid1->setFont(GridFont(11));
  StringGrid1->setShowGrid(true);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setItemDelegate(new CellDelegate(StringGrid1));
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (int r = 0; r < CapacityGridRows; ++r)
    for (int c = 0; c < CapacityGridColumns; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem);
  const int frame = 2 * StringGrid1->frameWidth();
  StringGrid1->setGeometry(GridLeft, GridTop, width + frame + StringGrid1->verticalScrollBar()->sizeHint().width(),
                           294 - 4 - GridTop);
}

// ---- Cells ------------------------------------------------------------------------

QString TMaxVes_Form::CellText(int column, int row) const { return StringGrid1->item(row, column)->text(); }

void TMaxVes_Form::SetCellText(int column, int row, const QString& text) {
  StringGrid1->item(row, column)->setText(text);
}

void TMaxVes_Form::OpenEditor(TGridCell cell) {
  QTableWidgetItem* item = StringGrid1->item(cell.row, cell.column);
  StringGrid1->openPersistentEditor(item);
  editor_ = qobject_cast<QLineEdit*>(StringGrid1->indexWidget(StringGrid1->model()->index(cell.row, cell.column)));
  editorCell_ = cell;
  if (!editor_) return;
  editor_->setText(item->text());
  editor_->selectAll();
  editor_->setFocus();
}

void TMaxVes_Form::TakeEditorText(TGridCell cell) {
  if (editor_ && editorCell_.column == cell.column && editorCell_.row == cell.row)
    SetCellText(cell.column, cell.row, editor_->text());
  DiscardEditor();
}

void TMaxVes_Form::DiscardEditor() {
  if (!editorCell_.IsNone()) StringGrid1->closePersistentEditor(StringGrid1->item(editorCell_.row, editorCell_.column));
  editor_ = nullptr;
  editorCell_ = {};
}

void TMaxVes_Form::CommitCell(TGridCell cell) {
  const std::string text = CellText(cell.column, cell.row).toStdString();
  SetCellText(cell.column, cell.row, QString::fromStdString(CommitCapacityCell(cell.column, cell.row, text)));
}

void TMaxVes_Form::CountCapacityRows() {
  std::array<std::string, CapacityGridRows> modes;
  for (int r = 0; r < CapacityGridRows; ++r) modes[static_cast<std::size_t>(r)] = CellText(0, r).toStdString();
  const int rows = ::CountCapacityRows(modes);
  for (int r = rows; r < CapacityGridRows; ++r)
    for (int c = 0; c < CapacityGridColumns; ++c) SetCellText(c, r, QString());
}

void TMaxVes_Form::FillCapacityGrid() {
  DiscardEditor();
  ignoreSelection_ = true;
  StringGrid1->setCurrentCell(-1, -1);
  ignoreSelection_ = false;

  loadingMemo_ = true;
  Memo1->clear();
  Memo1->setPlainText(ModeNamesForMemo(GetText(ModeNamesAddr, ModeNamesMaxLength)));
  loadingMemo_ = false;

  const CapacityGridFill fill = ::FillCapacityGrid(CurrentSettings());
  for (int r = 0; r < CapacityGridRows; ++r)
    for (int c = 0; c < CapacityGridColumns; ++c)
      SetCellText(c, r, QString::fromStdString(fill.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  QFont header = StaticText2->font();
  header.setStrikeOut(fill.boomLengthStruckOut);
  StaticText2->setFont(header);
  EditedCell = {};
}

// ---- Handlers ---------------------------------------------------------------------

void TMaxVes_Form::StringGrid1SelectCell(TGridCell cell, TGridCell previous) {
  TakeEditorText(previous);
  if (!EditedCell.IsNone()) CommitCell(EditedCell);
  EditedCell = cell;
  CountCapacityRows();
  if (!cell.IsNone()) OpenEditor(cell);
}

void TMaxVes_Form::Memo1Change() {
  SetText(ModeNamesAddr, ModeNamesForSettings(Memo1->toPlainText()), ModeNamesMaxLength);
}

void TMaxVes_Form::Button1Click() { close(); }

void TMaxVes_Form::FormShow() {
  CentreAboveTaskbar(this);
  FillCapacityGrid();
  Button1->setFocus();
}

void TMaxVes_Form::FormClose() {
  DiscardEditor();
  CountCapacityRows();
}
