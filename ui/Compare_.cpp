#include "Compare_.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "BinaryFile.h"
#include "Interaction.h"
#include "OfflineMode.h"
#include "RecorderMemory.h"
#include "SettingsComparisonText.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "Translate.h"

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

QTableWidgetItem* Cell(const std::string& text) {
  auto* item = new QTableWidgetItem(Q(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

TCompare_Form::TCompare_Form(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Compare_Form"));
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setWordWrap(true);
  Grid1 = new QTableWidget(0, 4, this);
  Grid1->setHorizontalHeaderLabels({Q(Translate("Compare_", "Address")), Q(Translate("Compare_", "Field")),
                                    Q(Translate("Compare_", "In the window")),
                                    Q(Translate("Compare_", "In the file"))});
  Grid1->verticalHeader()->hide();
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->horizontalHeader()->setStretchLastSection(true);
  Button1 = new QPushButton(Q(Translate("Compare_", "Close")), this);
  connect(Button1, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(Label1);
  layout->addWidget(Grid1);
  layout->addWidget(Button1, 0, Qt::AlignRight);
}

void TCompare_Form::CompareWithFile(const std::string& folder) {
  const std::optional<std::string> path = UI().OpenFileDialog(SettingsOpenDialog(folder));
  if (!path || path->empty()) return;
  if (!FileExists(*path)) {
    UI().ShowMessage(NoSuchFileMessage);
    return;
  }
  const std::vector<uint8_t> file = ReadFilePrefix(*path, static_cast<std::size_t>(StorageSize) + 1);
  if (const std::string refusal = SettingsFileRefusal(file); !refusal.empty()) {
    UI().ShowMessage(
        FillIn(Translate("Compare_", "The file \"%1\" is not compared with the settings: %2."), {*path, refusal}));
    return;
  }
  ShowComparison(*path, file);
}

void TCompare_Form::ShowComparison(const std::string& path, const std::vector<uint8_t>& file) {
  const std::size_t compared = std::min(file.size(), SettingsImage.size());
  const std::vector<SettingsComparisonLine> lines = SettingsComparisonLines(
      std::span<const uint8_t>(SettingsImage.data(), compared), std::span<const uint8_t>(file.data(), compared));
  const std::string name = QFileInfo(Q(path)).fileName().toStdString();
  setWindowTitle(Q(FillIn(Translate("Compare_", "Settings compared with %1"), {name})));
  Label1->setText(
      Q(lines.empty()
            ? FillIn(Translate("Compare_", "The settings in the window and %1 are the same."), {path})
            : FillIn(Translate("Compare_", "%n field(s) differ from %1.", nullptr, CountOf(lines.size())), {path})));
  Grid1->setRowCount(static_cast<int>(lines.size()));
  for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
    const SettingsComparisonLine& line = lines[static_cast<std::size_t>(r)];
    Grid1->setItem(r, 0, Cell(std::to_string(line.address)));
    Grid1->setItem(r, 1, Cell(line.field));
    Grid1->setItem(r, 2, Cell(line.inWindow));
    Grid1->setItem(r, 3, Cell(line.inFile));
  }
  Grid1->resizeColumnsToContents();
  int width = Grid1->verticalHeader()->width() + 2 * Grid1->frameWidth() + 24;
  for (int c = 0; c < Grid1->columnCount(); ++c) width += Grid1->columnWidth(c);
  resize(std::clamp(width, 480, 1000), 420);
  show();
  raise();
  activateWindow();
}
