#include "SettingsRecord.h"

#include <algorithm>
#include <cstdio>

#include "AddressMap.h"
#include "CapacityCurve.h"
#include "CapacityTable.h"
#include "Cp1251.h"
#include "DateTime.h"
#include "DecimalText.h"
#include "DutyRecord.h"
#include "SettingsView.h"

namespace {

using Row = std::vector<std::string>;

class Builder {
 public:
  explicit Builder(SettingsRecord& record) : record_(record) {}

  void Heading(const std::string& text) { Add(RecordBlock::Kind::Heading, text); }
  void Subheading(const std::string& text) { Add(RecordBlock::Kind::Subheading, text); }
  void Line(const std::string& text) { Add(RecordBlock::Kind::Line, text); }
  void Table(std::vector<std::string> header, std::vector<Row> rows, std::vector<int> widths) {
    RecordBlock block;
    block.kind = RecordBlock::Kind::Table;
    block.table = {std::move(header), std::move(rows), std::move(widths), {}};
    record_.blocks.push_back(std::move(block));
  }
  void Chart(RecordChart chart) {
    RecordBlock block;
    block.kind = RecordBlock::Kind::Chart;
    block.chart = std::move(chart);
    record_.blocks.push_back(std::move(block));
  }

 private:
  void Add(RecordBlock::Kind kind, const std::string& text) {
    RecordBlock block;
    block.kind = kind;
    block.text = text;
    record_.blocks.push_back(std::move(block));
  }
  SettingsRecord& record_;
};

std::string Fixed(Extended x, int decimals) { return FixedDecimalText(x, decimals); }

const char* YesNo(bool on, const char* yes, const char* no) { return on ? yes : no; }

// A counted text of the settings (Windows-1251) as UTF-8; empty when the
// length byte reads as empty or beyond the slot.
std::string SettingsText(const SettingsBytes& bytes, int32_t address, int32_t maxLength) {
  const uint8_t length = bytes[static_cast<std::size_t>(address)];
  if (length == 0 || length > maxLength) return {};
  return Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(bytes.data() + address + 1), length));
}

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<std::string> ModeNames(const SettingsBytes& bytes) {
  const std::string text = SettingsText(bytes, ModeNamesAddr, ModeNamesMaxLength);
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n", begin);
    lines.push_back(Trim(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin)));
    if (end == std::string::npos) break;
    begin = end + 2;
  }
  return lines;
}

void CraneSection(Builder& b, const SettingsView& s) {
  b.Heading("1. Параметры крана");
  const bool telescopic = s.Flag(TelescopicBoomAddr);
  const bool cylinder = s.Flag(WeighingMethodAddr);
  b.Table({"Параметр", "Значение"},
          {{"Тип стрелы", YesNo(telescopic, "телескопируемая (длина измеряется датчиком)", "постоянной длины")},
           {"Способ измерения нагрузки", YesNo(cylinder, "давление в гидроцилиндре", "усилие в канате")},
           {"Компенсация давления в штоковой полости", YesNo(s.Flag(RodCompensationAddr), "включена", "выключена")},
           {"Датчик ветра (азимута)", YesNo(s.Flag(WindSensorAddr), "есть", "нет")},
           {"Вес крюковой подвески", Fixed(s.Value(HookWeightAddr), 2) + " т"},
           {"Множитель веса", Fixed(s.Value(WeightMultiplierAddr), 4)},
           {"Смещение вылета", Fixed(s.Value(ReachOffsetAddr), 2) + " м"},
           {"Отношение площадей штока и поршня", Fixed(s.Value(RodPistonRatioAddr), 4)}},
          {3, 2});
  b.Subheading("Опорные вылеты и грузоподъемность");
  std::vector<Row> rows;
  for (int k = 0; k < 3; ++k) {
    rows.push_back({std::to_string(k + 1), Fixed(s.Value(BoomLengthPointAddr[static_cast<std::size_t>(k)]), 2),
                    Fixed(s.Value(CapacityRecordAddr(0, CapacityRecord::Capacity[static_cast<std::size_t>(k)])), 2),
                    Fixed(s.Value(BoomAnglePointAddr[static_cast<std::size_t>(k)]), 1)});
  }
  b.Table({"Точка", "Вылет, м", "Грузоподъемность, т", "Угол стрелы, °"}, rows, {1, 2, 2, 2});
}

void SensorSection(Builder& b, const SettingsView& s, const SettingsBytes& bytes) {
  b.Heading("2. Датчики");
  b.Line("Напряжение питания датчиков (опорное напряжение АЦП): " + Fixed(s.Value(ReferenceVoltageAddr), 3) + " В");
  b.Subheading("Допустимые напряжения датчиков");
  const char* sensors[] = {"Датчик нагрузки", "Датчик длины (вылета)", "Датчик угла", "Датчик ветра",
                           "Датчик давления в штоковой полости"};
  std::vector<Row> rows;
  for (int k = 0; k < 5; ++k) {
    const auto sensor = static_cast<ToleranceSensor>(k);
    rows.push_back(
        {sensors[k], Fixed(s.Value(ToleranceAddr(sensor, false)), 3), Fixed(s.Value(ToleranceAddr(sensor, true)), 3)});
  }
  b.Table({"Датчик", "Мин., В", "Макс., В"}, rows, {4, 2, 2});
  b.Line("Усреднение: " + std::to_string(s.Byte(AveragingAddr)) + " измерений");
  b.Subheading("Сообщения разовых команд");
  rows.clear();
  for (int channel = 1; channel <= ChannelCount; ++channel) {
    const std::string text = SettingsText(bytes, ChannelTextAddr(channel), ChannelTextMaxLength);
    rows.push_back({std::to_string(channel), text.empty() ? "—" : text});
  }
  b.Table({"Канал", "Сообщение"}, rows, {1, 4});
}

void CalibrationSection(Builder& b, const SettingsView& s) {
  b.Heading("3. Калибровка датчиков");
  auto points = [&](const std::string& title, const std::array<int32_t, 3>& volts, const std::array<int32_t, 3>& values,
                    const std::string& valueHeader, int decimals, Extended scale) {
    b.Subheading(title);
    std::vector<Row> rows;
    for (std::size_t k = 0; k < 3; ++k) {
      rows.push_back({std::to_string(k + 1), Fixed(s.Value(volts[k]), 3), Fixed(s.Value(values[k]) / scale, decimals)});
    }
    b.Table({"Точка", "Напряжение, В", valueHeader}, rows, {1, 2, 2});
  };
  points("Датчик длины (вылета)", LengthPointVoltsAddr, BoomLengthPointAddr, "Длина стрелы, м", 2, 1);
  points("Датчик угла", AnglePointVoltsAddr, BoomAnglePointAddr, "Угол стрелы, °", 1, 1);
  points("Датчик ветра", WindPointVoltsAddr, WindPointSpeedAddr, "Скорость ветра, м/с", 1, WindSpeedScale);

  b.Subheading("Датчик нагрузки");
  if (!s.Flag(WeighingMethodAddr)) {
    b.Table({"Величина", "Значение"},
            {{"Напряжение без груза", Fixed(s.Value(ZeroLoadVoltageAddr), 3) + " В"},
             {"Нормировка нагрузки", Fixed(s.Value(LoadNormalisationAddr), 4)}},
            {3, 2});
  } else {
    for (const auto& [title, table, decimals] : {std::tuple{"Напряжение без груза, В", ZeroLoadTableAddr, 3},
                                                 std::tuple{"Нормировка нагрузки", NormalisationTableAddr, 4}}) {
      std::vector<Row> rows;
      for (int j = 0; j < 3; ++j) {
        Row row{Fixed(s.Value(BoomLengthPointAddr[static_cast<std::size_t>(j)]), 2) + " м"};
        for (int k = 0; k < 3; ++k) row.push_back(Fixed(s.Value(LoadTableCellAddr(table, j, k)), decimals));
        rows.push_back(row);
      }
      std::vector<std::string> header{std::string(title) + ": длина стрелы"};
      for (int k = 0; k < 3; ++k) {
        header.push_back("угол " + Fixed(s.Value(BoomAnglePointAddr[static_cast<std::size_t>(k)]), 1) + "°");
      }
      b.Table(header, rows, {3, 2, 2, 2});
    }
  }
  b.Subheading("Прогиб стрелы и поправка вылета");
  std::vector<Row> rows;
  for (std::size_t k = 0; k < 3; ++k) {
    std::string correction = "—";
    if (k == 0) correction = Fixed(s.Value(ReachCorrectionMinAddr), 3);
    if (k == 2) correction = Fixed(s.Value(ReachCorrectionMaxAddr), 3);
    rows.push_back({Fixed(s.Value(BoomLengthPointAddr[k]), 2), Fixed(s.Value(DeflectionPointAddr[k]), 4), correction});
  }
  b.Table({"Длина стрелы, м", "Прогиб, °/т", "Поправка вылета, м"}, rows, {2, 2, 2});
}

void CapacitySection(Builder& b, const SettingsBytes& bytes, const SettingsView& s) {
  b.Heading("4. Грузоподъемность");
  const int count = s.Byte(ModeCountAddr);
  const std::vector<std::string> names = ModeNames(bytes);
  if (count > CapacityRecordCount) {
    b.Line("Число режимов в установках: " + std::to_string(count) + " (больше 100: таблица не заполнена)");
  } else {
    b.Line("Режимов грузоподъемности: " + std::to_string(count));
  }
  const CapacityGridFill grid = FillCapacityGrid(s);
  const int rowsInUse = count > CapacityRecordCount ? 0 : count;
  auto nameOf = [&](int row) {
    return static_cast<std::size_t>(row) < names.size() && !names[static_cast<std::size_t>(row)].empty()
               ? names[static_cast<std::size_t>(row)]
               : std::string("—");
  };
  std::vector<Row> rows;
  for (int r = 0; r < rowsInUse; ++r) {
    const CapacityGridRow& cells = grid.cells[static_cast<std::size_t>(r)];
    Row row{Trim(cells[0]), nameOf(r)};
    for (int c = 1; c < CapacityGridColumns; ++c) row.push_back(Trim(cells[static_cast<std::size_t>(c)]));
    rows.push_back(row);
  }
  if (!rows.empty()) {
    b.Table({"Реж.", "Название", grid.boomLengthStruckOut ? "Вылет 1, м" : "Длина стрелы, м", "Вылет 1, м",
             "Груз. 1, т", "Вылет 2, м", "Груз. 2, т", "Вылет 3, м", "Груз. 3, т"},
            rows, {2, 5, 3, 3, 3, 3, 3, 3, 3});
  }
  if (!names.empty()) {
    b.Subheading("Названия режимов");
    std::vector<Row> nameRows;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!names[i].empty()) nameRows.push_back({std::to_string(i + 1), names[i]});
    }
    if (!nameRows.empty()) b.Table({"Строка", "Название"}, nameRows, {1, 5});
  }
  for (int r = 0; r < rowsInUse; ++r) {
    const CapacityCurve curve = BuildCapacityCurve(s, r);
    RecordChart chart;
    chart.kind = RecordChart::Kind::Curve;
    chart.title = "Режим " + Trim(grid.cells[static_cast<std::size_t>(r)][0]) + ": " + nameOf(r);
    chart.xLabel = "Вылет, м";
    chart.yLabel = "Грузоподъемность, т";
    for (const CapacityCurvePoint& p : curve.points) {
      chart.x.push_back(static_cast<double>(p.x));
      chart.y.push_back(static_cast<double>(p.y));
    }
    chart.yMax = static_cast<double>(curve.capacityMax);
    b.Chart(chart);
  }
}

std::string StampText(const StorageStamp& stamp) {
  switch (stamp.state) {
    case StorageStamp::State::Valid: return RecordDateTime(stamp.dateTime);
    case StorageStamp::State::NotSet: return "не установлена";
    case StorageStamp::State::Damaged: return "повреждена (" + StampBytesHex(stamp) + ")";
  }
  return {};
}

std::string StorageTextValue(const StorageText& text) {
  if (text.beyondSlot || text.length == 0) return "—";
  return Cp1251ToUtf8(text.text);
}

void StorageSection(Builder& b, const StorageReport& report, const std::string& storageName,
                    const std::string& heading) {
  b.Heading(heading);
  b.Line("Файл накопителя: " + storageName);
  b.Subheading("Служебная информация");
  std::vector<Row> rows;
  for (const ServiceInfoField& field : report.serviceInfo) {
    std::string caption = field.group;
    if (*field.caption) caption += ", " + std::string(field.caption);
    while (!caption.empty() && caption.back() == ':') caption.pop_back();
    rows.push_back({caption, StorageTextValue(field.value)});
  }
  rows.push_back({"Дата установки", StampText(report.installationDate)});
  rows.push_back({"Служебная информация подтверждена", report.serviceInfoState == 0 ? "да" : "нет"});
  rows.push_back({"Последнее считывание накопителя", StampText(report.readoutStamp)});
  rows.push_back({"Общее количество циклов", std::to_string(report.totalCycles)});
  rows.push_back({"Характеристическое число", Fixed(static_cast<Extended>(report.characteristicTimes256) / 256, 1)});
  b.Table({"Сведения", "Значение"}, rows, {3, 4});

  RecordChart chart;
  chart.kind = RecordChart::Kind::Bars;
  chart.title = "Гистограмма загрузки";
  chart.xLabel = "Загрузка";
  chart.yLabel = "Циклов";
  double most = 0;
  for (int k = 0; k < HistogramClassCount; ++k) {
    const double value = report.histogram[static_cast<std::size_t>(k)];
    chart.labels.push_back(std::to_string((k + 1) * 10) + "%");
    chart.y.push_back(value);
    chart.highlighted.push_back(k >= 10);
    most = std::max(most, value);
  }
  chart.yMax = most > 0 ? most * 1.1 : 1;
  b.Chart(chart);
}

}  // namespace

std::string RecordPrintedAt(const LocalDateTime& now) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", now.day, now.month, now.year, now.hour, now.minute);
  return text;
}

std::string RecordDateTime(double dateTime) {
  const DateTimeParts p = DecodeDateTime(dateTime);
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute, p.second);
  return text;
}

SettingsRecord BuildSettingsRecord(std::span<const uint8_t> settings, const std::string& settingsName,
                                   const StorageReport* storage, const std::string& storageName,
                                   const std::string& printedAt, std::optional<DesignClasses> design) {
  SettingsBytes bytes{};
  std::copy_n(settings.begin(), std::min(settings.size(), bytes.size()), bytes.begin());
  const SettingsView view(bytes);
  SettingsRecord record;
  record.title = "Установки регистратора параметров КАМЕЯ-7";
  record.footer = "Файл установок " + settingsName + " · дата печати " + printedAt;
  Builder b(record);
  b.Line("Файл установок: " + settingsName);
  if (storage) b.Line("Файл накопителя: " + storageName);
  b.Line("Дата печати: " + printedAt);
  CraneSection(b, view);
  SensorSection(b, view, bytes);
  CalibrationSection(b, view);
  CapacitySection(b, bytes, view);
  if (storage) {
    StorageSection(b, *storage, storageName, "5. Данные накопителя");
    AppendDutyBlocks(ClassifyDuty(*storage, design), record.blocks);
  }
  return record;
}

SettingsRecord BuildStorageRecord(const StorageReport& storage, const std::string& storageName,
                                  const std::string& printedAt, std::optional<DesignClasses> design) {
  SettingsRecord record;
  record.title = "Данные накопителя регистратора параметров КАМЕЯ-7";
  record.footer = "Файл накопителя " + storageName + " · дата печати " + printedAt;
  Builder b(record);
  b.Line("Дата печати: " + printedAt);
  StorageSection(b, storage, storageName, "Данные накопителя");
  AppendDutyBlocks(ClassifyDuty(storage, design), record.blocks);
  return record;
}
