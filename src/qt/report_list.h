// A report list control shown as a QTreeView over a model that reads the control's rows in
// place: sorting or filling 10,000 rows costs one model reset, not 10,000 widget items.
#pragma once

#include <QAbstractTableModel>
#include <QTreeView>
#include <functional>
#include <vector>

#include "qt/control_model.h"
#include "ui/control.h"

namespace qtui {

class ReportListModel : public ControlModel<QAbstractTableModel> {
 public:
  using ControlModel::ControlModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

class ReportListView : public QTreeView {
 public:
  ReportListView(const ui::Control& control, QWidget* parent);

  // Shows the control's current rows, columns and selection.
  void Sync();
  // Called with the rows the user selected, and with a clicked column.
  std::function<void(const std::vector<int>&)> onSelectionChanged;
  std::function<void(int)> onColumnClicked;

 private:
  void ApplySelection();

  const ui::Control& control_;
  ReportListModel* model_;
  unsigned long long shownVersion_ = ~0ull;
  int shownColumns_ = -1;
  bool syncing_ = false;
};

}  // namespace qtui
