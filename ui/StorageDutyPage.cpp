#include "StorageDutyPage.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

#include "Cp1251.h"
#include "DateTimeText.h"
#include "DesignClassesStore.h"
#include "DutyClass.h"
#include "DutyClassText.h"
#include "StorageReport.h"
#include "Translate.h"

namespace {

const QRect AssumptionRect(4, 4, 704, 34);
const QRect DesignCaptionRect(4, 44, 200, 24), UtilizationRect(206, 44, 70, 24), SpectrumRect(282, 44, 70, 24);
const QRect SerialNoteRect(4, 70, 704, 20);
const QRect RowsRect(4, 94, 704, 320);
constexpr int CaptionColumnWidth = 312;
constexpr int RowHeight = 20;
const QColor AlarmColour(255, 0, 0);

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The crane's serial number: "Зав. №:" of the group "Кран".
QString CraneSerial(const StorageReport& report) {
  for (const ServiceInfoField& field : report.serviceInfo) {
    if (std::string(field.group) == "Кран" && std::string(field.caption) == "Зав. №:" && !field.value.beyondSlot)
      return Q(Cp1251ToUtf8(field.value.text)).trimmed();
  }
  return {};
}

}  // namespace

TStorageDutyPage::TStorageDutyPage(QWidget* parent) : QWidget(parent), store_(std::make_unique<DesignClassesStore>()) {
  Assumption = new QLabel(Q(DutyAssumptionText()), this);
  Assumption->setGeometry(AssumptionRect);
  Assumption->setWordWrap(true);
  DesignCaption = new QLabel(Q(Translate("StorageDutyPage", "Design classes (passport):")), this);
  DesignCaption->setGeometry(DesignCaptionRect);
  Utilization = new QComboBox(this);
  Utilization->setGeometry(UtilizationRect);
  Spectrum = new QComboBox(this);
  Spectrum->setGeometry(SpectrumRect);
  Utilization->addItem(QStringLiteral("—"));
  for (int u = 0; u < UtilizationClassCount; ++u) Utilization->addItem(Q(UtilizationClassName(u)));
  Spectrum->addItem(QStringLiteral("—"));
  for (int q = 1; q <= SpectrumClassCount; ++q) Spectrum->addItem(Q(SpectrumClassName(q)));
  for (QComboBox* box : {Utilization, Spectrum})
    connect(box, &QComboBox::currentIndexChanged, this, &TStorageDutyPage::DesignChosen);
  SerialNote = new QLabel(this);
  SerialNote->setGeometry(SerialNoteRect);

  Rows = new QTableWidget(0, 2, this);
  Rows->setObjectName(QStringLiteral("DutyRows"));
  Rows->setGeometry(RowsRect);
  Rows->horizontalHeader()->hide();
  Rows->verticalHeader()->hide();
  Rows->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Rows->verticalHeader()->setDefaultSectionSize(RowHeight);
  Rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Rows->setColumnWidth(0, CaptionColumnWidth);
  Rows->setColumnWidth(1, RowsRect.width() - CaptionColumnWidth - 20);
  Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Rows->setSelectionMode(QAbstractItemView::NoSelection);
  Rows->setShowGrid(false);
  Rows->setWordWrap(false);
  Rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TStorageDutyPage::~TStorageDutyPage() = default;

void TStorageDutyPage::SetReport(const StorageReport& report) {
  report_ = &report;
  serial_ = CraneSerial(report);
  const std::optional<DesignClasses> stored = store_->Find(serial_);
  design_ = stored ? std::make_unique<DesignClasses>(*stored) : nullptr;
  SerialNote->setText(serial_.isEmpty()
                          ? Q(Translate("StorageDutyPage", "no serial number: the classes are not kept"))
                          : Q(FillIn(Translate("StorageDutyPage", "chosen classes are kept for serial number %1"),
                                     {serial_.toStdString()})));
  ShowDesign();
  Classify();
}

void TStorageDutyPage::ShowDesign() {
  const QSignalBlocker quietU(Utilization), quietQ(Spectrum);
  Utilization->setCurrentIndex(design_ ? design_->utilization + 1 : 0);
  Spectrum->setCurrentIndex(design_ ? design_->spectrum : 0);
}

void TStorageDutyPage::DesignChosen() {
  // Both classes or none: a half-chosen design measures nothing.
  const int u = Utilization->currentIndex(), q = Spectrum->currentIndex();
  if (u > 0 && q > 0) design_ = std::make_unique<DesignClasses>(DesignClasses{u - 1, q});
  else design_.reset();
  if (u > 0 && q > 0) store_->Store(serial_, *design_);
  else if (u == 0 && q == 0) store_->Store(serial_, std::nullopt);
  Classify();
}

void TStorageDutyPage::Classify() {
  Rows->setRowCount(0);
  if (!report_) return;
  const DutyClassification duty =
      ClassifyDuty(*report_, design_ ? std::optional<DesignClasses>(*design_) : std::nullopt);
  const auto dateText = [](double dateTime) { return DateTimeText(dateTime).toStdString(); };
  for (const DutyTextRow& row : DutyTextRows(duty, dateText)) {
    const int r = Rows->rowCount();
    Rows->insertRow(r);
    auto* caption = new QTableWidgetItem(Q(row.caption));
    auto* value = new QTableWidgetItem(Q(row.value));
    if (row.alarm) {
      caption->setForeground(AlarmColour);
      value->setForeground(AlarmColour);
    }
    Rows->setItem(r, 0, caption);
    Rows->setItem(r, 1, value);
  }
}
