// The report list state: sorted insertion one by one and in bulk, sorting by item data,
// and selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/control.h"

namespace {

// Reads column 0 of every row in display order.
std::vector<std::string> FirstColumn(const ui::Control& list) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, 0));
  return texts;
}

class ReportListTest : public ::testing::Test {
 protected:
  // Every fixture list starts with two columns; the template below sets the sorted and
  // multi-select styles.
  ReportListTest() {
    list.InsertColumn(-1, {"Map", 142, ui::Align::kLeft});
    list.InsertColumn(-1, {"Score", 72, ui::Align::kCenter});
  }
  ui::ControlTemplate layout{20,  ui::ControlKind::kReportList,
                             "",  0,
                             0,   100,
                             100, ui::kStyleSorted | ui::kStyleMultiSelect};
  ui::Control list{layout, nullptr};
};

TEST_F(ReportListTest, SortedInsertionOneByOneAndInBulkAgree) {
  const std::vector<std::string> names = {"DM-b", "ctf-a", "DM-B", "AS-c", "dm-b", "Zed", ""};
  // Each name is inserted at index 0, but the sorted style chooses the position, which is why the
  // result matches the bulk insert.
  for (const std::string& name : names) list.InsertItem(0, name);
  ui::ControlTemplate bulkLayout = layout;
  ui::Control bulk(bulkLayout, nullptr);
  bulk.InsertColumn(-1, {"Map", 142, ui::Align::kLeft});
  std::vector<std::vector<std::string>> rows;
  for (const std::string& name : names) rows.push_back({name});
  bulk.InsertRows(rows);
  // Case-insensitive, equal texts in the order they came.
  const std::vector<std::string> sorted = {"", "AS-c", "ctf-a", "DM-b", "DM-B", "dm-b", "Zed"};
  EXPECT_EQ(FirstColumn(list), sorted);
  EXPECT_EQ(FirstColumn(bulk), sorted);

  // More rows merge in after equal ones already there.
  bulk.InsertRows({{"dm-B", "x"}, {"AAA"}});
  EXPECT_EQ(FirstColumn(bulk), (std::vector<std::string>{"", "AAA", "AS-c", "ctf-a", "DM-b", "DM-B",
                                                         "dm-b", "dm-B", "Zed"}));
  // Row 7 is "dm-B". The bulk list has one column, so its "x" is dropped and column 1 reads as
  // empty.
  EXPECT_EQ(bulk.GetItemText(7, 1), "");  // cut to the columns the list has
}

TEST_F(ReportListTest, ItemTextDataAndStableSort) {
  // The rows are appended at -1, but the sorted style orders them a, b, c, d, which is what the
  // keys below refer to.
  for (const char* name : {"c", "a", "b", "d"}) list.InsertItem(-1, name);
  EXPECT_TRUE(list.SetItemText(0, 1, "10"));
  // There are only two columns and four rows, so both setters fail and return false, and reading a
  // missing row gives "".
  EXPECT_FALSE(list.SetItemText(0, 2, "no such column"));
  EXPECT_FALSE(list.SetItemText(9, 0, "no such row"));
  EXPECT_EQ(list.GetItemText(9, 0), "");
  const int keys[] = {5, 1, 5, -3};  // rows a, b, c, d
  for (int row = 0; row < 4; ++row) list.SetItemData(row, keys[row]);
  // The comparator works on item data and returns negative, zero or positive. Keys a=5, b=1, c=5,
  // d=-3 give d, b, a, c; a stays before c because the sort is stable.
  list.SortItems([](std::intptr_t a, std::intptr_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
  EXPECT_EQ(FirstColumn(list), (std::vector<std::string>{"d", "b", "a", "c"}));
  EXPECT_EQ(list.GetItemText(2, 1), "10");  // cells travel with their row
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ReportListTest, SelectionIsMultipleOnlyWithTheStyle) {
  for (const char* name : {"a", "b", "c"}) list.InsertItem(-1, name);
  list.SetItemSelected(0, true);
  list.SetItemSelected(2, true);
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0, 2}));

  // Without kStyleMultiSelect, selecting row 2 drops the selection of row 0.
  ui::ControlTemplate singleLayout{21, ui::ControlKind::kReportList, "", 0, 0, 10, 10};
  ui::Control single(singleLayout, nullptr);
  single.InsertColumn(-1, {"Map", 10, ui::Align::kLeft});
  for (const char* name : {"a", "b", "c"}) single.InsertItem(-1, name);
  single.SetItemSelected(0, true);
  single.SetItemSelected(2, true);
  EXPECT_EQ(single.GetSelectedRows(), std::vector<int>{2});
  // Selection travels with its row through a sort.
  for (int row = 0; row < 3; ++row) single.SetItemData(row, -row);
  single.SortItems([](std::intptr_t a, std::intptr_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
  EXPECT_EQ(single.GetSelectedRows(), std::vector<int>{0});
}

}  // namespace
