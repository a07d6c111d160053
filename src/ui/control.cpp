/*
 * Keeps one control's state in memory and reports each change through Changed to the listener,
 * which the dialog passes on to its host. List items are compared ignoring case through Fold,
 * which sorted insertion and the Find searches share. The selection index is shifted as items are
 * inserted or deleted, so it keeps pointing at the same item. Find walks the items once in a
 * circle, starting after startAfter. Progress bar positions are clamped into the range whichever
 * way round its bounds are given.
 */
#include "ui/control.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

unsigned char Fold(char c) {
  // Goes through unsigned char because std::tolower is undefined for negative values other than
  // EOF.
  return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

bool StartsWithNoCase(std::string_view item, std::string_view prefix) {
  // A prefix longer than the item can never match; otherwise only the item's first prefix.size()
  // characters are compared.
  return item.size() >= prefix.size() && ItemEquals(item.substr(0, prefix.size()), prefix);
}

}  // namespace

bool ItemLess(std::string_view a, std::string_view b) {
  // A proper prefix sorts first: "map" comes before "Map2".
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Fold(x) < Fold(y); });
}

bool ItemEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Fold(x) == Fold(y); });
}

Control::Control(const ControlTemplate& layout, ControlListener* listener)
    : layout_(layout),
      listener_(listener),
      style_(layout.style),
      text_(layout.text),
      enabled_(!(layout.style & kStyleDisabled)),
      visible_(!(layout.style & kStyleHidden)) {
  // Template items go through AddString, so a sorted list sorts them as well.
  for (const std::string& item : layout.items) AddString(item);
}

void Control::ModifyStyle(unsigned remove, unsigned add) {
  style_ = (style_ & ~remove) | add;
  Changed();
}

void Control::Changed() {
  if (listener_) listener_->ControlChanged(*this);
}

std::string Control::GetWindowText() const {
  if (kind() == ControlKind::kDropDownList) return GetText(selection_);
  return text_;
}

void Control::SetWindowText(std::string text) {
  if (kind() == ControlKind::kDropDownList) return;  // a drop-down list shows its selection
  text_ = std::move(text);
  Changed();
}

void Control::EnableWindow(bool enable) {
  enabled_ = enable;
  Changed();
}

void Control::ShowWindow(bool show) {
  visible_ = show;
  Changed();
}

void Control::SetCheck(int checked) {
  checked_ = checked ? 1 : 0;
  Changed();
}

std::string Control::GetText(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return items_[static_cast<size_t>(index)];
}

int Control::AddString(std::string item) {
  auto at = items_.end();
  if (Is(kStyleSorted)) {
    // After any equal items, so equal names keep the order they were added in.
    at =
        std::upper_bound(items_.begin(), items_.end(), item,
                         [](const std::string& a, const std::string& b) { return ItemLess(a, b); });
  }
  int index = static_cast<int>(at - items_.begin());
  items_.insert(at, std::move(item));
  // An item placed at or before the selection pushes it down one. A selection of kLbErr (-1) is
  // never at or past a valid index, so it stays as it is.
  if (selection_ >= index) ++selection_;
  ItemsChanged();
  return index;
}

int Control::InsertString(int index, std::string item) {
  if (index == -1) index = GetCount();
  // An index equal to the count appends; -1 has already been turned into that.
  if (index < 0 || index > GetCount()) return kLbErr;
  items_.insert(items_.begin() + index, std::move(item));
  if (selection_ >= index) ++selection_;
  ItemsChanged();
  return index;
}

int Control::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return kLbErr;
  items_.erase(items_.begin() + index);
  // Deleting the selected item clears the selection; deleting one above it moves the selection up
  // one.
  if (selection_ == index) {
    selection_ = kLbErr;
  } else if (selection_ > index) {
    --selection_;
  }
  ItemsChanged();
  return GetCount();
}

void Control::ResetContent() {
  items_.clear();
  selection_ = kLbErr;
  ItemsChanged();
}

void Control::ItemsChanged() {
  ++itemsVersion_;
  Changed();
}

int Control::SetCurSel(int index) {
  bool valid = index >= 0 && index < GetCount();
  selection_ = valid ? index : kLbErr;
  Changed();
  return valid ? index : kLbErr;
}

template <class Match>
int Control::Find(int startAfter, Match match) const {
  int count = GetCount();
  if (count == 0) return kLbErr;
  // An out-of-range startAfter is treated as -1, so the search then starts at item 0.
  int start = (startAfter < -1 || startAfter >= count) ? -1 : startAfter;
  for (int step = 1; step <= count; ++step) {
    // Starts at the item after start and wraps round. With 5 items and startAfter 3 the order is
    // 4, 0, 1, 2, 3, so startAfter itself is checked last.
    int index = (start + step) % count;
    if (match(items_[static_cast<size_t>(index)])) return index;
  }
  return kLbErr;
}

int Control::FindStringExact(int startAfter, std::string_view text) const {
  return Find(startAfter, [text](const std::string& item) { return ItemEquals(item, text); });
}

int Control::FindString(int startAfter, std::string_view text) const {
  return Find(startAfter, [text](const std::string& item) { return StartsWithNoCase(item, text); });
}

int Control::SelectString(int startAfter, std::string_view text) {
  int index = FindString(startAfter, text);
  if (index != kLbErr) SetCurSel(index);
  return index;
}

void Control::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  // The bounds may come in either order; the current position is pulled in between them.
  pos_ = std::clamp(pos_, std::min(lower, upper), std::max(lower, upper));
  Changed();
}

int Control::SetPos(int pos) {
  int previous = pos_;
  pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
  Changed();
  return previous;
}

int Control::StepIt() {
  int previous = pos_;
  pos_ += step_;
  // Past the upper bound the overshoot carries on from the lower bound. With range 0 to 100 and
  // step 10, position 95 becomes 105 and then 5.
  if (pos_ > upper_) pos_ = lower_ + (pos_ - upper_);
  Changed();
  return previous;
}

}  // namespace ui
