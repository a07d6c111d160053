// The state of one control, owned by its dialog. The logic changes it through these calls
// (named after the Windows control messages they stand for); every change is reported to
// the dialog so that the Host can show it.
#pragma once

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

class Control {
 public:
  Control(const ControlTemplate& layout, ControlListener* listener);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int id() const { return layout_.id; }
  ControlKind kind() const { return layout_.kind; }
  const ControlTemplate& layout() const { return layout_; }
  bool Is(unsigned style) const { return (layout_.style & style) != 0; }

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

 private:
  template <class Match>
  int Find(int startAfter, Match match) const;
  void Changed();

  const ControlTemplate& layout_;
  ControlListener* listener_;
  std::string text_;
  bool enabled_ = true;
  bool visible_ = true;
  int checked_ = 0;
  std::vector<std::string> items_;
  int selection_ = kLbErr;
  int lower_ = 0, upper_ = 100, pos_ = 0, step_ = 10;
};

// Case-insensitive ordering of list items, as sorted lists keep them.
bool ItemLess(std::string_view a, std::string_view b);
bool ItemEquals(std::string_view a, std::string_view b);

}  // namespace ui
