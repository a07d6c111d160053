// The state of one list control: sorted insertion, the find calls and the selection.
#include "ui/control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Builds a list-box template with id 100; a test that needs a drop-down changes kind afterwards.
ui::ControlTemplate List(unsigned style, Items items = {}) {
  ui::ControlTemplate layout;
  layout.id = 100;
  layout.kind = ui::ControlKind::kListBox;
  layout.style = style;
  layout.items = std::move(items);
  return layout;
}

TEST(SortedList, InsertsIgnoringCaseAndKeepsEqualNamesInTheirOrder) {
  const ui::ControlTemplate layout = List(ui::kStyleSorted, {"delta", "Charlie"});
  ui::Control list(layout, nullptr);
  ASSERT_EQ(list.items(), (Items{"Charlie", "delta"}));
  list.SetCurSel(1);  // "delta"

  struct Step {
    const char* item;
    int index;
  };
  // Indices trace the sort: bravo goes to 0 ahead of Charlie; Alpha goes to 0; ALPHA folds equal
  // to Alpha and goes after it, at 1; echo follows all five items, at 5; alpha follows both equal
  // names, at 2.
  const Step steps[] = {{"bravo", 0}, {"Alpha", 0}, {"ALPHA", 1}, {"echo", 5}, {"alpha", 2}};
  for (const Step& step : steps) EXPECT_EQ(list.AddString(step.item), step.index) << step.item;
  EXPECT_EQ(list.items(), (Items{"Alpha", "ALPHA", "alpha", "bravo", "Charlie", "delta", "echo"}));
  // "delta" moves from 1 to 6 as five items are placed before it, and the selection follows it.
  EXPECT_EQ(list.GetText(list.GetCurSel()), "delta");  // the selection moved with its item

  // Sorting looks at the whole name, byte by byte after folding case.
  ui::Control maps(layout, nullptr);
  // ResetContent removes the template's items before the maps are added.
  maps.ResetContent();
  for (const char* map : {"DM-Curse.ut2", "DM-bolt.ut2", "DM-Antalus.ut2", "DM-Caps.UT2", "DM"}) {
    maps.AddString(map);
  }
  // "DM" sorts first as a prefix of every other name; "bolt" sorts before "Caps" only after case
  // folding; "Caps" sorts before "Curse" because 'a' is below 'u'.
  EXPECT_EQ(maps.items(),
            (Items{"DM", "DM-Antalus.ut2", "DM-bolt.ut2", "DM-Caps.UT2", "DM-Curse.ut2"}));
}

TEST(UnsortedList, AddAppendsAndInsertPlacesWhereAsked) {
  const ui::ControlTemplate layout = List(ui::kStyleNone, {"b", "a"});
  ui::Control list(layout, nullptr);
  EXPECT_EQ(list.AddString("C"), 2);
  list.SetCurSel(1);
  // Inserting before the selected item moves the selection from 1 to 2, so it stays on "a".
  EXPECT_EQ(list.InsertString(0, "first"), 0);
  EXPECT_EQ(list.GetCurSel(), 2);  // still "a"
  // -1 appends: with four items the new one gets index 4.
  EXPECT_EQ(list.InsertString(-1, "last"), 4);
  // Index 6 is beyond the count of 5, so the insert fails.
  EXPECT_EQ(list.InsertString(6, "nowhere"), ui::kLbErr);
  // A negative index other than -1, here -2, is rejected as well.
  EXPECT_EQ(list.InsertString(-2, "nowhere"), ui::kLbErr);
  EXPECT_EQ(list.items(), (Items{"first", "b", "a", "C", "last"}));
  EXPECT_EQ(list.GetText(2), "a");
  // GetText out of range returns an empty string, not kLbErr.
  EXPECT_EQ(list.GetText(5), "");
  EXPECT_EQ(list.GetText(-1), "");
}

TEST(ListFind, MatchesIgnoringCaseAfterTheStartAndWrapsAround) {
  const ui::ControlTemplate layout = List(
      ui::kStyleNone, {"DM-Antalus.ut2", "CTF-Face3.ut2", "dm-antalus.ut2", "DM-Asbestos.ut2"});
  ui::Control list(layout, nullptr);
  struct Case {
    bool exact;
    int startAfter;
    const char* text;
    int found;
  };
  // A search starts after startAfter and wraps, so the start item is checked last: from 0 the
  // exact search skips item 0 and finds the lower-case copy at 2, and from 2 or 3 it wraps back to
  // 0. Starts of 9 and -7 behave like a search from the top. A text longer than the item never
  // matches as a prefix.
  const Case cases[] = {
      {true, -1, "dm-ANTALUS.UT2", 0},
      {true, 0, "DM-Antalus.ut2", 2},
      {true, 2, "DM-Antalus.ut2", 0},
      {true, 3, "DM-Antalus.ut2", 0},
      {true, -1, "DM-Antalus", -1},
      {true, -1, "DM-Antalus.ut2 ", -1},
      {true, 1, "ctf-face3.ut2", 1},  // the start itself comes last
      {true, 9, "CTF-Face3.ut2", 1},
      {true, -7, "CTF-Face3.ut2", 1},
      {false, -1, "dm-a", 0},
      {false, 0, "dm-a", 2},
      {false, 2, "DM-A", 3},
      {false, 3, "dm-a", 0},
      {false, -1, "ctf", 1},
      {false, -1, "DM-Antalus.ut2.bak", -1},
      {false, -1, "x", -1},
  };
  for (const Case& test : cases) {
    int found = test.exact ? list.FindStringExact(test.startAfter, test.text)
                           : list.FindString(test.startAfter, test.text);
    EXPECT_EQ(found, test.found) << (test.exact ? "exact " : "prefix ") << test.startAfter << " "
                                 << test.text;
  }
  const ui::ControlTemplate emptyLayout = List(ui::kStyleNone);
  ui::Control empty(emptyLayout, nullptr);
  // An empty list gives kLbErr even for an empty text, which would prefix-match any item.
  EXPECT_EQ(empty.FindStringExact(-1, ""), ui::kLbErr);
  EXPECT_EQ(empty.FindString(-1, ""), ui::kLbErr);
}

TEST(ListFind, SelectStringSelectsThePrefixMatchOrLeavesTheSelection) {
  const ui::ControlTemplate layout = List(ui::kStyleNone, {"16", "15", "12", "1", "0"});
  ui::Control list(layout, nullptr);
  list.SetCurSel(4);
  // "16" at 0 begins with "1", so the prefix search stops there before reaching "1" at 3.
  EXPECT_EQ(list.SelectString(-1, "1"), 0);  // the first beginning with "1", not "1" itself
  EXPECT_EQ(list.GetCurSel(), 0);
  // Starting after 1, the first item beginning with "12" is at 2.
  EXPECT_EQ(list.SelectString(1, "12"), 2);
  // No item begins with "2", so the call fails and the selection stays at 2 from the previous
  // call.
  EXPECT_EQ(list.SelectString(-1, "2"), ui::kLbErr);
  EXPECT_EQ(list.GetCurSel(), 2);
}

TEST(ListSelection, DeletingALineMovesOrDropsTheSelection) {
  struct Case {
    int deleted;
    int returned;  // the count left, or kLbErr
    int selection;
  };
  // The selection is always 2 ("c") before the delete: deleting before it moves it to 1, deleting
  // it clears it, deleting after it leaves it; an invalid index returns kLbErr and changes
  // nothing, and a valid delete returns 4, the count left.
  const Case cases[] = {{0, 4, 1}, {1, 4, 1},          {2, 4, ui::kLbErr}, {3, 4, 2},
                        {4, 4, 2}, {5, ui::kLbErr, 2}, {-1, ui::kLbErr, 2}};
  const ui::ControlTemplate layout = List(ui::kStyleNone, {"a", "b", "c", "d", "e"});
  for (const Case& test : cases) {
    // A fresh control per case, so each delete starts from the same five items with "c" selected.
    ui::Control list(layout, nullptr);
    list.SetCurSel(2);
    EXPECT_EQ(list.DeleteString(test.deleted), test.returned) << test.deleted;
    EXPECT_EQ(list.GetCurSel(), test.selection) << test.deleted;
  }
}

TEST(ListSelection, OutOfRangeClearsItAndADropDownShowsIt) {
  ui::ControlTemplate layout = List(ui::kStyleNone, {"12", "8"});
  layout.kind = ui::ControlKind::kDropDownList;
  ui::Control box(layout, nullptr);
  // Nothing is selected yet, so the drop-down shows empty text.
  EXPECT_EQ(box.GetWindowText(), "");
  EXPECT_EQ(box.SetCurSel(1), 1);
  EXPECT_EQ(box.GetWindowText(), "8");
  box.SetWindowText("99");  // a drop-down list only ever shows an item
  EXPECT_EQ(box.GetWindowText(), "8");
  // Index 2 is past the two items: the call fails, clears the selection and empties the shown
  // text.
  EXPECT_EQ(box.SetCurSel(2), ui::kLbErr);
  EXPECT_EQ(box.GetCurSel(), ui::kLbErr);
  EXPECT_EQ(box.GetWindowText(), "");
  box.SetCurSel(0);
  // ResetContent clears the selection made just before, as well as the items.
  box.ResetContent();
  EXPECT_EQ(box.GetCurSel(), ui::kLbErr);
  EXPECT_EQ(box.GetCount(), 0);
}

}  // namespace
