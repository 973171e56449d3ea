#include "WindowFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTextBlock>

#include "About_.h"
#include "CurveChartView.h"
#include "ExtEdit.h"
#include "GridText.h"
#include "MaxVesView_.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

QString Name(const QWidget* w) {
  QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (const auto* label = qobject_cast<const QLabel*>(w)) name += QStringLiteral(" «%1»").arg(label->text());
  else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
    name += QStringLiteral(" «%1»").arg(button->text());
  else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) name += QStringLiteral(" «%1»").arg(edit->text());
  else if (const auto* box = qobject_cast<const QGroupBox*>(w)) name += QStringLiteral(" «%1»").arg(box->title());
  return name;
}

int Advance(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

// Inside a grid or a scroll area Qt lays out its own parts.
bool InsideCompositeWidget(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) || p->inherits("QTabBar")) return true;
  return w->inherits("QTabBar") || w->inherits("QScrollBar") || w->inherits("QMenuBar");
}

// The part of the widget its parents let be seen, in its own coordinates.
QRect VisiblePart(const QWidget* w, const QWidget* window) {
  QRect visible = w->rect();
  QPoint offset(0, 0);
  for (const QWidget* child = w; child != window && child->parentWidget(); child = child->parentWidget()) {
    offset += child->pos();
    visible &= child->parentWidget()->rect().translated(-offset);
  }
  return visible;
}

void CheckLabel(const QLabel* label, const QRect& room, QStringList& faults) {
  if (label->text().isEmpty() || label->pixmap().toImage().width() > 0) return;
  const QRect inner = room.marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()))
                          .intersected(label->contentsRect());
  const QFontMetrics fm(label->font());
  if (label->wordWrap()) {
    for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      if (fm.horizontalAdvance(word) > inner.width())
        faults << QStringLiteral("%1: the word «%2» is wider than the label").arg(Name(label), word);
    const QRect needed = fm.boundingRect(QRect(0, 0, inner.width(), 10000), Qt::TextWordWrap, label->text());
    if (needed.height() > inner.height() + 1)
      faults << QStringLiteral("%1: needs %2 px of height, has %3")
                    .arg(Name(label))
                    .arg(needed.height())
                    .arg(inner.height());
    return;
  }
  const QStringList lines = label->text().split(QLatin1Char('\n'));
  for (const QString& line : lines)
    if (fm.horizontalAdvance(line) > inner.width())
      faults << QStringLiteral("%1: %2 px of text in %3 px")
                    .arg(Name(label))
                    .arg(fm.horizontalAdvance(line))
                    .arg(inner.width());
  if (fm.height() * lines.size() > inner.height() + 1)
    faults << QStringLiteral("%1: %2 px high text in %3 px")
                  .arg(Name(label))
                  .arg(fm.height() * lines.size())
                  .arg(inner.height());
}

void CheckLineEdit(const QLineEdit* edit, const QRect& room, QStringList& faults) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  inner = inner.marginsRemoved(edit->textMargins()).intersected(room);
  inner.adjust(2, 1, -2, -1);  // the edit's own margin around its text
  const QFontMetrics fm(edit->font());
  const int width = fm.horizontalAdvance(edit->text());
  if (width > inner.width()) {
    // Free text longer than its edit shows its beginning; numbers show whole.
    if (qobject_cast<const TExtEdit*>(edit) || edit->cursorPosition() != 0)
      faults << QStringLiteral("%1: %2 px of text in %3 px").arg(Name(edit)).arg(width).arg(inner.width());
  }
  if (fm.ascent() + fm.descent() > inner.height() + 2)
    faults << QStringLiteral("%1: %2 px high text in %3 px").arg(Name(edit)).arg(fm.height()).arg(inner.height());
}

void CheckButton(const QAbstractButton* button, const QRect& room, QStringList& faults) {
  const QFontMetrics fm(button->font());
  QString text = button->text();
  text.remove(QLatin1Char('&'));
  int needed = fm.horizontalAdvance(text);
  if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
    needed = button->sizeHint().width();
  else needed += 4;  // the frame and a pixel each side
  if (needed > room.width())
    faults << QStringLiteral("%1: needs %2 px, has %3").arg(Name(button)).arg(needed).arg(room.width());
  if (fm.height() > room.height())
    faults << QStringLiteral("%1: %2 px high text in %3 px").arg(Name(button)).arg(fm.height()).arg(room.height());
}

void CheckGroupBox(const QGroupBox* box, const QRect& room, QStringList& faults) {
  const int needed = Advance(box->font(), box->title()) + 16;  // the frame's indent on both sides
  if (!box->title().isEmpty() && needed > room.width())
    faults << QStringLiteral("%1: title needs %2 px, has %3").arg(Name(box)).arg(needed).arg(room.width());
}

void CheckTable(const QTableWidget* grid, QStringList& faults) {
  // Cells drawn as a string grid draws them, or with Qt's margins.
  const bool gridText = dynamic_cast<const TGridTextDelegate*>(grid->itemDelegate()) != nullptr;
  const int margin =
      gridText ? GridTextLeft : 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  // A header's text starts its margin in; left-aligned it may run to the
  // section's edge (the section clips it there), else it keeps both margins.
  const int headerMargin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) *
                           (grid->horizontalHeader()->defaultAlignment() & Qt::AlignLeft ? 1 : 2);
  const int gridLine = grid->showGrid() ? 1 : 0;
  const int viewWidth = grid->viewport()->width();
  for (int c = 0; c < grid->columnCount(); ++c) {
    if (grid->isColumnHidden(c) || grid->columnViewportPosition(c) >= viewWidth) continue;
    const int room = std::min(grid->columnWidth(c), viewWidth - grid->columnViewportPosition(c)) - gridLine;
    if (const QTableWidgetItem* header = grid->horizontalHeaderItem(c);
        header && grid->horizontalHeader()->isVisible()) {
      const int needed = Advance(grid->horizontalHeader()->font(), header->text()) + headerMargin;
      if (needed > room)
        faults << QStringLiteral("%1 header «%2»: needs %3 px, has %4")
                      .arg(Name(grid), header->text())
                      .arg(needed)
                      .arg(room);
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QTableWidgetItem* item = grid->item(r, c);
      if (!item || item->text().isEmpty()) continue;
      const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : grid->font();
      const int needed = Advance(font, item->text()) + margin;
      if (needed > room)
        faults << QStringLiteral("%1 cell %2,%3 «%4»: needs %5 px, has %6")
                      .arg(Name(grid))
                      .arg(c)
                      .arg(r)
                      .arg(item->text())
                      .arg(needed)
                      .arg(room);
      if (QFontMetrics(font).height() > grid->rowHeight(r))
        faults << QStringLiteral("%1 row %2: text higher than the row").arg(Name(grid)).arg(r);
    }
  }
}

void CheckPlainText(const QPlainTextEdit* memo, QStringList& faults) {
  const int room = memo->viewport()->width() - 2 * static_cast<int>(memo->document()->documentMargin());
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    const int needed = Advance(memo->font(), block.text());
    if (needed > room)
      faults << QStringLiteral("%1 line «%2»: needs %3 px, has %4").arg(Name(memo), block.text()).arg(needed).arg(room);
  }
}

bool Shown(const QWidget* w, const QWidget* window) {
  return w->isVisibleTo(window) && !VisiblePart(w, window).isEmpty();
}

// Sibling controls that overlap; `stacked` lists those the design puts on
// top of others (a background, a marker over a chart).
void CheckOverlaps(const QWidget* parent, const QWidget* window, const QList<const QWidget*>& stacked,
                   QStringList& faults) {
  QList<const QWidget*> children;
  for (QObject* object : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(object);
    if (w && !w->isWindow() && Shown(w, window) && !stacked.contains(w) && !InsideCompositeWidget(w, window))
      children << w;
  }
  for (qsizetype i = 0; i < children.size(); ++i)
    for (qsizetype j = i + 1; j < children.size(); ++j)
      if (children[i]->geometry().intersects(children[j]->geometry()))
        faults << QStringLiteral("%1 and %2 overlap").arg(Name(children[i]), Name(children[j]));
}

QStringList Misfits(const QWidget* window, const QList<const QWidget*>& stacked) {
  QStringList faults;
  QList<const QWidget*> all{window};
  for (const QWidget* w : window->findChildren<QWidget*>()) all << w;
  for (const QWidget* w : all) {
    if (w != window && (w->isWindow() || !Shown(w, window))) continue;
    if (InsideCompositeWidget(w, window)) continue;
    CheckOverlaps(w, window, stacked, faults);
    const QRect room = VisiblePart(w, window);
    if (w != window && room != w->rect() && !stacked.contains(w))
      faults << QStringLiteral("%1 is cut by its parent's edge").arg(Name(w));
    if (const auto* label = qobject_cast<const QLabel*>(w)) CheckLabel(label, room, faults);
    else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) CheckLineEdit(edit, room, faults);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) CheckButton(button, room, faults);
    else if (const auto* box = qobject_cast<const QGroupBox*>(w)) CheckGroupBox(box, room, faults);
    else if (const auto* grid = qobject_cast<const QTableWidget*>(w)) CheckTable(grid, faults);
    else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) CheckPlainText(memo, faults);
  }
  return faults;
}

// The controls the design puts on top of others.
QList<const QWidget*> DesignedOverlays(const QWidget* window) {
  if (window == Form1) return {Form1->Background};
  if (window == About_Form) return {About_Form->Image1};
  if (window == MaxVesView_Form) {
    const QWidget* chart = MaxVesView_Form->Chart1;
    return {chart, MaxVesView_Form->Shape1};
  }
  return {};
}

}  // namespace

QStringList WindowMisfits(const QWidget* window) { return Misfits(window, DesignedOverlays(window)); }
