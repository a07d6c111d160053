// The report list part of a control: columns, rows of cells, item data and selection.
#include <algorithm>

#include "ui/control.h"

namespace ui {

namespace {

// Rows compare by the text of their first cell, ignoring case. Every row has at least one cell, so
// cells[0] always exists.
bool RowTextLess(const ListRow& a, const ListRow& b) { return ItemLess(a.cells[0], b.cells[0]); }

}  // namespace

void Control::RowsChanged() {
  ++rowsVersion_;
  Changed();
}

int Control::InsertColumn(int index, ListColumn column) {
  if (index < 0 || index > static_cast<int>(columns_.size())) {
    index = static_cast<int>(columns_.size());
  }
  columns_.insert(columns_.begin() + index, std::move(column));
  // Each existing row gets an empty cell at the new column, so every row keeps one cell per
  // column.
  for (ListRow& row : rows_) row.cells.insert(row.cells.begin() + index, std::string());
  RowsChanged();
  return index;
}

int Control::InsertItem(int index, std::string text) {
  ListRow row;
  // At least one cell is made even before any column exists, so cells[0] can always hold the text.
  row.cells.resize(std::max<size_t>(1, columns_.size()));
  row.cells[0] = std::move(text);
  if (Is(kStyleSorted)) {
    // A sorted list ignores index and places the row after every row with equal text. Otherwise -1
    // or an index past the end appends, and any other negative index fails.
    index = static_cast<int>(std::upper_bound(rows_.begin(), rows_.end(), row, RowTextLess) -
                             rows_.begin());
  } else if (index == -1 || index > GetItemCount()) {
    index = GetItemCount();
  } else if (index < 0) {
    return kLbErr;
  }
  rows_.insert(rows_.begin() + index, std::move(row));
  RowsChanged();
  return index;
}

void Control::InsertRows(std::vector<std::vector<std::string>> cells) {
  if (cells.empty()) return;
  size_t width = std::max<size_t>(1, columns_.size());
  std::vector<ListRow> added;
  added.reserve(cells.size());
  for (auto& row : cells) {
    // Each row is cut or padded to the column count, which is at least 1.
    row.resize(width);
    added.push_back({std::move(row), 0, false});
  }
  size_t middle = rows_.size();
  rows_.insert(rows_.end(), std::make_move_iterator(added.begin()),
               std::make_move_iterator(added.end()));
  if (Is(kStyleSorted)) {
    // New rows go after equal existing ones, as one by one insertion would place them.
    std::stable_sort(rows_.begin() + static_cast<std::ptrdiff_t>(middle), rows_.end(), RowTextLess);
    // inplace_merge takes equal elements from the first range first, so merging the sorted old
    // rows with the stably sorted new ones costs one sort of the new rows plus a linear merge.
    std::inplace_merge(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(middle),
                       rows_.end(), RowTextLess);
  }
  RowsChanged();
}

bool Control::SetItemText(int row, int column, std::string text) {
  if (row < 0 || row >= GetItemCount() || column < 0) return false;
  auto& cells = rows_[static_cast<size_t>(row)].cells;
  // The column must exist, and column 0 always does; a row shorter than that is padded up to it.
  if (static_cast<size_t>(column) >= std::max<size_t>(1, columns_.size())) return false;
  if (static_cast<size_t>(column) >= cells.size()) cells.resize(static_cast<size_t>(column) + 1);
  cells[static_cast<size_t>(column)] = std::move(text);
  RowsChanged();
  return true;
}

std::string Control::GetItemText(int row, int column) const {
  if (row < 0 || row >= GetItemCount() || column < 0) return {};
  const auto& cells = rows_[static_cast<size_t>(row)].cells;
  // A column beyond the row's cells reads as empty text rather than failing.
  return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)]
                                                    : std::string();
}

bool Control::SetItemData(int row, std::intptr_t data) {
  if (row < 0 || row >= GetItemCount()) return false;
  rows_[static_cast<size_t>(row)].data = data;
  return true;  // item data is not shown: nothing to refresh
}

std::intptr_t Control::GetItemData(int row) const {
  if (row < 0 || row >= GetItemCount()) return 0;
  return rows_[static_cast<size_t>(row)].data;
}

void Control::SortItems(const std::function<int(std::intptr_t, std::intptr_t)>& compare) {
  // stable_sort keeps rows that compare equal in their current order. Only the item data is passed
  // to compare, never the text.
  std::stable_sort(rows_.begin(), rows_.end(), [&compare](const ListRow& a, const ListRow& b) {
    return compare(a.data, b.data) < 0;
  });
  RowsChanged();
}

void Control::DeleteAllItems() {
  rows_.clear();
  RowsChanged();
}

bool Control::GetItemSelected(int row) const {
  return row >= 0 && row < GetItemCount() && rows_[static_cast<size_t>(row)].selected;
}

void Control::SetItemSelected(int row, bool selected) {
  if (row < 0 || row >= GetItemCount()) return;
  // Without the multi-select style, selecting a row first clears every other row. Clearing a row
  // leaves the others alone.
  if (selected && !Is(kStyleMultiSelect)) {
    for (ListRow& other : rows_) other.selected = false;
  }
  rows_[static_cast<size_t>(row)].selected = selected;
  Changed();  // the rows themselves stay as they are
}

std::vector<int> Control::GetSelectedRows() const {
  std::vector<int> selected;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].selected) selected.push_back(static_cast<int>(i));
  }
  return selected;
}

}  // namespace ui
