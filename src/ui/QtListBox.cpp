// TQtListBox: a list box of rule lines on Qt.
#include "QtListBox.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace tolvane {

namespace {

// Row height in pixels, used for each item and for the focus frame paintEvent draws over the first
// row's slot.
constexpr int kListItemHeight = 13;

// A line of the list: its text, and the design's item height.
QListWidgetItem* NewItem(std::string_view line) {
  // Because the view's length is passed explicitly, the line need not end in a null character.
  auto* item =
      new QListWidgetItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  item->setSizeHint(QSize(0, kListItemHeight));
  return item;
}

}  // namespace

TQtListBox::TQtListBox(QWidget* parent) : QListWidget(parent) {
  // Single selection leaves SelectedIndex at most one row to report; uniform sizes let Qt size
  // every row from one item.
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
}

std::vector<std::string> TQtListBox::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count()));
  for (int row = 0; row < count(); ++row) lines.push_back(item(row)->text().toStdString());
  return lines;
}

void TQtListBox::SetLines(const TRuleList& lines) {
  clear();
  for (const std::string_view line : lines) addItem(NewItem(line));
}

int TQtListBox::SelectedIndex() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  // -1 when nothing is selected.
  return selected.isEmpty() ? -1 : row(selected.constFirst());
}

void TQtListBox::Append(const std::string& line) {
  addItem(NewItem(line));
}

void TQtListBox::Delete(int index) {
  // takeItem only detaches the item from the list, so it is deleted here.
  delete takeItem(index);
  clearSelection();
}

void TQtListBox::Clear() {
  clear();
}

void TQtListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  // Otherwise Qt's own marking of the current line shows the focus.
  if (!hasFocus() || currentItem() != nullptr) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = QRect(0, 0, viewport()->width(), kListItemHeight);
  focus.backgroundColor = palette().color(QPalette::Base);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TQtListBox::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  // Repaint so the focus frame appears or disappears as focus comes and goes.
  viewport()->update();
}

void TQtListBox::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

}  // namespace tolvane
