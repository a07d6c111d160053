/*
 * Moves values between a dialog's members and its controls, in the direction dx.saving() gives.
 * Each helper finds its control with Item, which aborts on an id the dialog lacks.
 */
#include "ui/ddx.h"

#include "ui/dialog.h"

namespace ui {

void DDX_Text(DataExchange& dx, int id, std::string& value) {
  Control& control = dx.dialog().Item(id);
  if (dx.saving()) {
    value = control.GetWindowText();
  } else if (control.GetWindowText() != value) {
    control.SetWindowText(value);
  }
}

void DDX_Check(DataExchange& dx, int id, int& value) {
  Control& control = dx.dialog().Item(id);
  if (dx.saving()) {
    value = control.GetCheck();
  } else {
    control.SetCheck(value);
  }
}

void DDX_Radio(DataExchange& dx, int id, int& value) {
  std::vector<Control*> group = dx.dialog().RadioGroup(id);
  // -1 stays when no button in the group is checked. When saving, a later checked button overrides
  // an earlier one.
  if (dx.saving()) value = -1;
  for (size_t i = 0; i < group.size(); ++i) {
    if (dx.saving()) {
      if (group[i]->GetCheck()) value = static_cast<int>(i);
    } else {
      group[i]->SetCheck(static_cast<int>(i) == value ? 1 : 0);
    }
  }
}

void DDX_CBString(DataExchange& dx, int id, std::string& value) {
  Control& control = dx.dialog().Item(id);
  if (dx.saving()) {
    value = control.GetWindowText();
  } else {
    // An empty value begins every item, so it selects item 0 whenever the list has any items.
    control.SelectString(-1, value);
  }
}

void DDX_CBIndex(DataExchange& dx, int id, int& value) {
  Control& control = dx.dialog().Item(id);
  if (dx.saving()) {
    value = control.GetCurSel();
  } else {
    // An out-of-range value clears the selection, as SetCurSel does.
    control.SetCurSel(value);
  }
}

}  // namespace ui
