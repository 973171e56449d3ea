#pragma once
// Text cells drawn as a string grid draws them: the text 2 pixels from the
// cell's left edge, clipped at the right, never shortened with an ellipsis.
// The grids' column widths were drawn for that.
#include <QStyledItemDelegate>

constexpr int GridTextLeft = 2;

class TGridTextDelegate : public QStyledItemDelegate {
 public:
  explicit TGridTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
