#include "qt/drop_down_list.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <algorithm>

namespace qtui {

DropDownList::DropDownList(int dropHeight, QWidget* parent)
    : QComboBox(parent), dropHeight_(dropHeight) {
  // Styles such as Fusion otherwise open a list over the box as high as all its items, cut
  // by the screen, with small scroll arrows instead of a scroll bar, and ignore the number
  // of items to show.
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // The list was made before the style sheet, for the other kind of list, without a scroll
  // bar.
  view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void DropDownList::showPopup() {
  // Rows of the list as they will be drawn; a list without items has the font's.
  int row = count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height();
  setMaxVisibleItems(std::max(1, (dropHeight_ - height()) / std::max(1, row)));
  QComboBox::showPopup();
}

}  // namespace qtui
