// Dialog data exchange: the helpers a DoDataExchange calls, one per kind of member.
#pragma once

#include <string>

namespace ui {

class Dialog;

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}
  Dialog& dialog() const { return dialog_; }
  // True: controls into members; false: members into controls.
  bool saving() const { return save_; }

 private:
  Dialog& dialog_;
  bool save_;
};

void DDX_Text(DataExchange& dx, int id, std::string& value);
// 0 or 1 for a check box.
void DDX_Check(DataExchange& dx, int id, int& value);
// Index of the checked radio button in the group starting at `id`; -1 when none.
void DDX_Radio(DataExchange& dx, int id, int& value);
// A drop-down list's selected text. Loading selects the first item beginning with the
// value (ignoring case) and leaves the selection alone when there is none.
void DDX_CBString(DataExchange& dx, int id, std::string& value);
// A drop-down list's or list box's selected index.
void DDX_CBIndex(DataExchange& dx, int id, int& value);

}  // namespace ui
