// The state of one control, owned by its dialog. The logic changes it through these calls
// (named after the Windows control messages they stand for); every change is reported to
// the dialog so that the Host can show it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_template.h"

namespace ui {

class Control;

class ControlListener {
 public:
  virtual void ControlChanged(const Control& control) = 0;

 protected:
  ~ControlListener() = default;
};

inline constexpr int kLbErr = -1;  // LB_ERR / CB_ERR

// A report list's column.
enum class Align { kLeft, kCenter, kRight };
struct ListColumn {
  std::string heading;
  int width = 0;  // pixels; 0 keeps the column present but not visible
  Align align = Align::kLeft;
};

// A report list's row: the item's text is cells[0], sub-items follow.
struct ListRow {
  std::vector<std::string> cells;
  std::intptr_t data = 0;
  bool selected = false;
};

class Control {
 public:
  Control(const ControlTemplate& layout, ControlListener* listener);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int id() const { return layout_.id; }
  ControlKind kind() const { return layout_.kind; }
  const ControlTemplate& layout() const { return layout_; }
  bool Is(unsigned style) const { return (style_ & style) != 0; }
  // Adds and removes style flags after creation (sorted insertion of a report list).
  void ModifyStyle(unsigned remove, unsigned add);

  // Window text. For a drop-down list it is the selected item's text (empty when none).
  std::string GetWindowText() const;
  void SetWindowText(std::string text);

  bool IsWindowEnabled() const { return enabled_; }
  void EnableWindow(bool enable);
  bool IsWindowVisible() const { return visible_; }
  void ShowWindow(bool show);

  // Check boxes and radio buttons: 0 or 1.
  int GetCheck() const { return checked_; }
  void SetCheck(int checked);

  // Items of a drop-down list or list box. Indexes are 0-based; kLbErr means none.
  int GetCount() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& items() const { return items_; }
  // Bumped on every change of the items, so a Host can tell what it showed is stale.
  unsigned long long itemsVersion() const { return itemsVersion_; }
  std::string GetText(int index) const;  // empty for an index out of range
  // Adds at the end, or at its sorted place in a sorted list; returns the index.
  int AddString(std::string item);
  // Inserts at `index` (-1: at the end) without sorting; kLbErr for a bad index.
  int InsertString(int index, std::string item);
  // Returns the count left, or kLbErr for a bad index.
  int DeleteString(int index);
  void ResetContent();
  int GetCurSel() const { return selection_; }
  // Selects `index`; -1 or an index out of range clears the selection (and returns kLbErr).
  int SetCurSel(int index);
  // The first item after `startAfter` (-1: from the top, wrapping round) whose whole name
  // equals `text`, ignoring case; kLbErr when none.
  int FindStringExact(int startAfter, std::string_view text) const;
  // The same for the first item that begins with `text`.
  int FindString(int startAfter, std::string_view text) const;
  // Selects what FindString finds; kLbErr (and no change) when nothing does.
  int SelectString(int startAfter, std::string_view text);

  // Progress bar.
  void SetRange(int lower, int upper);
  int lower() const { return lower_; }
  int upper() const { return upper_; }
  int SetPos(int pos);  // returns the previous position
  int GetPos() const { return pos_; }
  void SetStep(int step) { step_ = step; }
  int StepIt();  // advances by the step, wrapping to the lower bound past the upper

  // Report list. Rows are 0-based; every row has one cell per column.
  int InsertColumn(int index, ListColumn column);  // -1: at the end
  const std::vector<ListColumn>& columns() const { return columns_; }
  int GetItemCount() const { return static_cast<int>(rows_.size()); }
  const std::vector<ListRow>& rows() const { return rows_; }
  // Inserts a row with `text` in column 0 at `index`, or with the sorted style at its place
  // by that text (after equal ones); returns the row's index, kLbErr for a bad index.
  int InsertItem(int index, std::string text);
  // Adds whole rows in one go (each cut or padded to the columns): with the sorted style
  // the new rows are sorted once and merged in, so that many rows cost one sort.
  void InsertRows(std::vector<std::vector<std::string>> rows);
  bool SetItemText(int row, int column, std::string text);
  std::string GetItemText(int row, int column) const;  // empty when out of range
  bool SetItemData(int row, std::intptr_t data);
  std::intptr_t GetItemData(int row) const;
  // Reorders the rows by their item data with `compare` (negative, 0, positive), keeping
  // the order of rows that compare equal.
  void SortItems(const std::function<int(std::intptr_t, std::intptr_t)>& compare);
  void DeleteAllItems();
  bool GetItemSelected(int row) const;
  void SetItemSelected(int row, bool selected);
  std::vector<int> GetSelectedRows() const;
  // Bumped on every change of rows or columns, so a Host can tell what it showed is stale.
  unsigned long long rowsVersion() const { return rowsVersion_; }

 private:
  template <class Match>
  int Find(int startAfter, Match match) const;
  void Changed();

  // Each bumps its version and tells the listener.
  void ItemsChanged();
  void RowsChanged();

  const ControlTemplate& layout_;
  ControlListener* listener_;
  unsigned style_;
  std::string text_;
  bool enabled_ = true;
  bool visible_ = true;
  int checked_ = 0;
  std::vector<std::string> items_;
  unsigned long long itemsVersion_ = 0;
  int selection_ = kLbErr;
  int lower_ = 0, upper_ = 100, pos_ = 0, step_ = 10;
  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
  unsigned long long rowsVersion_ = 0;
};

// Case-insensitive ordering of list items, as sorted lists keep them.
bool ItemLess(std::string_view a, std::string_view b);
bool ItemEquals(std::string_view a, std::string_view b);

}  // namespace ui
