/*
 * Paints a grid cell in two steps: the style draws the item with its text taken out, then the text
 * is drawn over it at a fixed inset, clipped to the cell.
 */
#include "GridText.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void TGridTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QString text = cell.text;
  // With the text emptied the style still draws the background and selection, but no shortened
  // text underneath ours.
  cell.text.clear();
  QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
  painter->save();
  painter->setClipRect(cell.rect);
  painter->setFont(cell.font);
  const bool selected = cell.state & QStyle::State_Selected;
  painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const Qt::Alignment vertical = cell.displayAlignment & Qt::AlignVertical_Mask;
  painter->drawText(cell.rect.adjusted(GridTextLeft, 0, 0, 0), Qt::AlignLeft | (vertical ? vertical : Qt::AlignVCenter),
                    text);
  painter->restore();
}
