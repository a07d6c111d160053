/*
 * Shows a multi-column report list control in a QTreeView laid out as a flat table. The model
 * reads rows, cells, column alignment and headings straight from the control. The view reports
 * header clicks and the set of selected rows through its callbacks. Sync copies the control's
 * rows, column widths and selection into the view, muting the selection callback while it does.
 */
#include "qt/report_list.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QPalette>

namespace qtui {

int ReportListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : control_.GetItemCount();
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(control_.columns().size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) {
    return QString::fromStdString(control_.GetItemText(index.row(), index.column()));
  }
  if (role == Qt::TextAlignmentRole) {
    const auto& columns = control_.columns();
    // A column past the control's columns gets no alignment instead of being read out of range.
    if (index.column() >= static_cast<int>(columns.size())) return {};
    switch (columns[static_cast<size_t>(index.column())].align) {
      case ui::Align::kLeft:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
      case ui::Align::kCenter:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
      case ui::Align::kRight:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  return {};
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const auto& columns = control_.columns();
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size())) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return QString::fromStdString(columns[static_cast<size_t>(section)].heading);
  }
  if (role == Qt::TextAlignmentRole) {
    // Only left-aligned columns keep a left heading; centred and right-aligned columns both get a
    // centred heading.
    return columns[static_cast<size_t>(section)].align == ui::Align::kLeft
               ? int(Qt::AlignLeft | Qt::AlignVCenter)
               : int(Qt::AlignHCenter | Qt::AlignVCenter);
  }
  return {};
}

ReportListView::ReportListView(const ui::Control& control, QWidget* parent)
    : QTreeView(parent), control_(control), model_(new ReportListModel(control, this)) {
  setModel(model_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // keeps scrolling through thousands of rows cheap
  setAllColumnsShowFocus(true);
  setSortingEnabled(false);  // the window sorts, by its own keys
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // With the multi-select style, Shift and Ctrl extend the selection; otherwise one row at a time.
  setSelectionMode(control.Is(ui::kStyleMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  // A zero minimum lets a column the control gives width 0 stay at 0 when Sync sizes it.
  header()->setMinimumSectionSize(0);
  if (control.Is(ui::kStyleShowSelAlways)) {
    // The selection looks the same with or without the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
  }
  connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (onColumnClicked) onColumnClicked(section);
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (syncing_ || !onSelectionChanged) return;
    std::vector<int> rows;
    // selectedRows gives one index per fully selected row, so each row reaches the callback once.
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    onSelectionChanged(rows);
  });
}

void ReportListView::Sync() {
  syncing_ = true;
  int columns = static_cast<int>(control_.columns().size());
  if (control_.rowsVersion() != shownVersion_) {
    // The current row is read before the reset and put back afterwards without selecting it, so
    // the keyboard position survives new items while that row still exists.
    int current = currentIndex().row();
    model_->Reset();
    shownVersion_ = control_.rowsVersion();
    if (current >= 0 && current < control_.GetItemCount()) {
      selectionModel()->setCurrentIndex(model_->index(current, 0), QItemSelectionModel::NoUpdate);
    }
  }
  // Widths are set only when the number of columns changes, so a width the user dragged lasts
  // across later syncs.
  if (columns != shownColumns_) {
    for (int i = 0; i < columns; ++i) {
      header()->resizeSection(i, control_.columns()[static_cast<size_t>(i)].width);
    }
    shownColumns_ = columns;
  }
  ApplySelection();
  syncing_ = false;
}

void ReportListView::ApplySelection() {
  // One range per run of selected rows, so selecting thousands of rows is one call.
  QItemSelection selection;
  const auto& rows = control_.rows();
  int last = static_cast<int>(control_.columns().size()) - 1;
  // last is kept at 0 so that a range never ends before column 0.
  if (last < 0) last = 0;
  for (size_t i = 0; i < rows.size();) {
    if (!rows[i].selected) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end + 1 < rows.size() && rows[end + 1].selected) ++end;
    // Rows 2, 3, 4 and 7 selected give two ranges, 2 to 4 and 7 to 7, each across every column.
    selection.select(model_->index(static_cast<int>(i), 0),
                     model_->index(static_cast<int>(end), last));
    i = end + 1;
  }
  // ClearAndSelect replaces the whole selection, so rows the control no longer marks are
  // unselected too, and no selected rows clears it.
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

}  // namespace qtui
