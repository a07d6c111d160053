/*
 * Shows a list box control's items in a QListView whose model reads count and text straight from
 * the control. The view passes the user's current-row changes and double clicks to its callbacks.
 * Sync pushes the control's items and selection back into the view, muting the current-row
 * callback meanwhile.
 */
#include "qt/list_box.h"

#include <QItemSelectionModel>

namespace qtui {

int ListBoxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : control_.GetCount();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return QString::fromStdString(control_.GetText(index.row()));
}

ListBoxView::ListBoxView(const ui::Control& control, QWidget* parent)
    : QListView(parent), control_(control), model_(new ListBoxModel(control, this)) {
  setModel(model_);
  setUniformItemSizes(true);  // one line's height for all: long lists lay out at once
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // syncing_ keeps a row made current by Sync from being reported back as though the
            // user chose it.
            if (!syncing_ && onCurrentRowChanged) onCurrentRowChanged(current.row());
          });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (onDoubleClicked) onDoubleClicked(index.row());
  });
}

void ListBoxView::Sync() {
  syncing_ = true;
  if (control_.itemsVersion() != shownVersion_) {
    model_->Reset();
    shownVersion_ = control_.itemsVersion();
  }
  // A selection out of range, such as -1 for none, clears the view's selection instead of pointing
  // at a missing row.
  const int selected = control_.GetCurSel();
  if (selected >= 0 && selected < model_->rowCount()) {
    setCurrentIndex(model_->index(selected));
  } else {
    selectionModel()->clear();
  }
  syncing_ = false;
}

}  // namespace qtui
