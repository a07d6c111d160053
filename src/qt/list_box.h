// A list box shown as a QListView over a model that reads the control's items in place: a
// batch list of a million lines costs neither a widget item per line nor a copy of them.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <functional>

#include "qt/control_model.h"
#include "ui/control.h"

namespace qtui {

class ListBoxModel : public ControlModel<QAbstractListModel> {
 public:
  using ControlModel::ControlModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
};

class ListBoxView : public QListView {
 public:
  ListBoxView(const ui::Control& control, QWidget* parent);

  // Shows the control's current items (when they changed) and selection.
  void Sync();
  // Called with the row the user made current, and with a double-clicked row.
  std::function<void(int)> onCurrentRowChanged;
  std::function<void(int)> onDoubleClicked;

 private:
  const ui::Control& control_;
  ListBoxModel* model_;
  unsigned long long shownVersion_ = ~0ull;
  bool syncing_ = false;
};

}  // namespace qtui
