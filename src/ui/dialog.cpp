/*
 * Runs a modal dialog over a Host. The dialog creates one Control per template entry and forwards
 * each control change to the host, while the host drives the dialog through Click, SelectItem,
 * EditText and the other input calls. Input first updates the control the way the Windows dialog
 * manager would, such as toggling a check box or checking one radio button of a group. Dispatch
 * then calls the first handler registered with On for that id and event, falling back to OnOK and
 * OnCancel for clicks on IDOK and IDCANCEL. OnOK reads the controls back through UpdateData before
 * ending the dialog.
 */
#include "ui/dialog.h"

#include <algorithm>
#include <cstdlib>

#include "ui/ddx.h"

namespace ui {

namespace {

// Whether the user can reach the control at all.
bool Reachable(const Control& control) {
  return control.IsWindowEnabled() && control.IsWindowVisible();
}

}  // namespace

Dialog::Dialog(Host& host, const DialogTemplate& layout)
    : host_(host), layout_(layout), caption_(layout.caption) {
  controls_.reserve(layout.controls.size());
  for (const ControlTemplate& control : layout.controls) {
    ControlListener* listener = this;
    // Each control reports its changes to this dialog, which passes them on to the host.
    controls_.push_back(std::make_unique<Control>(control, listener));
  }
}

Dialog::~Dialog() = default;

int Dialog::DoModal() {
  // Cleared so that a dialog shown again does not still look ended from its previous run.
  ended_ = false;
  return host_.RunModal(*this);
}

void Dialog::EndDialog(int result) {
  ended_ = true;
  result_ = result;
  host_.EndModal(*this, result);
}

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange dx(*this, saveAndValidate);
  DoDataExchange(dx);
  // No exchange can fail here, so this always returns true.
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

Control* Dialog::GetDlgItem(int id) {
  for (auto& control : controls_) {
    if (control->id() == id) return control.get();
  }
  return nullptr;
}

const Control* Dialog::GetDlgItem(int id) const {
  return const_cast<Dialog*>(this)->GetDlgItem(id);
}

Control& Dialog::Item(int id) {
  Control* control = GetDlgItem(id);
  // A window asking for a control its own template lacks is a programming error.
  if (!control) std::abort();
  return *control;
}

const Control& Dialog::Item(int id) const { return const_cast<Dialog*>(this)->Item(id); }

std::vector<Control*> Dialog::RadioGroup(int firstId) {
  std::vector<Control*> group;
  bool inGroup = false;
  for (auto& control : controls_) {
    if (inGroup) {
      // The group begins at firstId whatever its kind, and ends at the first later control that is
      // not a radio button or that starts a new group with the group style.
      if (control->kind() != ControlKind::kRadioButton || control->Is(kStyleGroup)) break;
      group.push_back(control.get());
    } else if (control->id() == firstId) {
      inGroup = true;
      group.push_back(control.get());
    }
  }
  return group;
}

std::vector<Control*> Dialog::RadioGroupOf(int id) {
  Control* control = GetDlgItem(id);
  if (!control || control->kind() != ControlKind::kRadioButton) return {};
  // Back to the first radio button of this one's group.
  size_t first = 0;
  while (controls_[first].get() != control) ++first;
  // Walks back while the current button does not start a group and the control before it is also a
  // radio button.
  while (first > 0 && !controls_[first]->Is(kStyleGroup) &&
         controls_[first - 1]->kind() == ControlKind::kRadioButton) {
    --first;
  }
  return RadioGroup(controls_[first]->id());
}

// Chooses the control that takes the tab stop in a radio group: the checked button if the user can
// reach it, else the first reachable one, else kIdStatic.
int Dialog::RadioTabStop(int id) {
  std::vector<Control*> group = RadioGroupOf(id);
  for (Control* member : group) {
    if (member->GetCheck() && Reachable(*member)) return member->id();
  }
  for (Control* member : group) {
    if (Reachable(*member)) return member->id();
  }
  return kIdStatic;
}

void Dialog::SetWindowText(std::string caption) {
  caption_ = std::move(caption);
  host_.WindowTextChanged(*this);
}

Rect Dialog::MapDialogRect(const Rect& units) const {
  BaseUnits base = host_.GetBaseUnits(*this);
  return {base.ToPixelsX(units.left), base.ToPixelsY(units.top), base.ToPixelsX(units.right),
          base.ToPixelsY(units.bottom)};
}

int Dialog::MessageBox(std::string text, const char* caption, Buttons buttons, Icon icon) {
  // A null caption shows "Error"; the dialog itself is passed along with the message.
  return host_.ShowMessageBox({std::move(text), caption ? caption : "Error", icon, buttons, this});
}

void Dialog::InitDialog() {
  ended_ = false;
  OnInitDialog();
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::OnSysCommand(int command) {
  // The low four bits of the command are masked off before comparing, so every variant of the
  // close command cancels.
  if ((command & 0xFFF0) == kScClose) OnCancel();
}

void Dialog::On(int id, Event event, std::function<void(int)> handler) {
  routes_.push_back({id, event, std::move(handler)});
}

void Dialog::ControlChanged(const Control& control) { host_.ControlChanged(*this, control); }

void Dialog::Dispatch(int id, Event event, int arg) {
  for (Route& route : routes_) {
    // Only the first route for an id and event runs, and it replaces the default handling: a
    // kClicked route on IDOK means OnOK is not called.
    if (route.id == id && route.event == event) {
      route.handler(arg);
      return;
    }
  }
  // Without a route, only clicks on IDOK and IDCANCEL do anything.
  if (event != Event::kClicked) return;
  if (id == IDOK) OnOK();
  if (id == IDCANCEL) OnCancel();
}

void Dialog::Click(int id) {
  Control* control = GetDlgItem(id);
  // A click on a disabled control is dropped, but an id with no control still dispatches.
  if (control && !control->IsWindowEnabled()) return;
  if (control && control->kind() == ControlKind::kCheckBox) {
    control->SetCheck(control->GetCheck() ? 0 : 1);
  } else if (control && control->kind() == ControlKind::kRadioButton) {
    // The clicked button is checked and every other button of its group unchecked before any
    // handler runs.
    for (Control* member : RadioGroupOf(id)) member->SetCheck(member == control ? 1 : 0);
  }
  Dispatch(id, Event::kClicked, 0);
}

int Dialog::MoveInRadioGroup(int id, bool forward) {
  std::vector<Control*> group = RadioGroupOf(id);
  auto at = std::find_if(group.begin(), group.end(), [id](Control* c) { return c->id() == id; });
  if (at == group.end()) return id;
  const size_t count = group.size(), from = static_cast<size_t>(at - group.begin());
  for (size_t step = 1; step < count; ++step) {
    // Steps round the group in either direction, skipping buttons that are disabled or hidden.
    // With 4 buttons, going back from index 0 visits 3, 2 and then 1.
    Control* next = group[(from + (forward ? step : count - step)) % count];
    if (!Reachable(*next)) continue;
    // As the Windows dialog manager does: a button already checked is only focused.
    if (!next->GetCheck()) Click(next->id());
    return next->id();
  }
  // With no other reachable button, focus stays where it was.
  return id;
}

void Dialog::SelectItem(int id, int index) {
  Control* control = GetDlgItem(id);
  if (!control || !control->IsWindowEnabled()) return;
  control->SetCurSel(index);
  Dispatch(id, Event::kSelChange, index);
}

void Dialog::DoubleClickItem(int id, int index) {
  Control* control = GetDlgItem(id);
  if (!control || !control->IsWindowEnabled()) return;
  Dispatch(id, Event::kDblClk, index);
}

void Dialog::EditText(int id, std::string text) {
  Control* control = GetDlgItem(id);
  if (!control || !control->IsWindowEnabled()) return;
  control->SetWindowText(std::move(text));
  Dispatch(id, Event::kEditChange, 0);
}

// No control lookup or enabled check is done; the column click goes straight to its route.
void Dialog::ColumnClick(int id, int column) { Dispatch(id, Event::kColumnClick, column); }

void Dialog::SelectRows(int id, const std::vector<int>& rows) {
  Control* control = GetDlgItem(id);
  if (!control || !control->IsWindowEnabled()) return;
  // Rows not listed, and any indexes out of range in the list, end up unselected.
  std::vector<bool> wanted(static_cast<size_t>(control->GetItemCount()), false);
  for (int row : rows) {
    if (row >= 0 && row < control->GetItemCount()) wanted[static_cast<size_t>(row)] = true;
  }
  for (int row = 0; row < control->GetItemCount(); ++row) {
    // Only rows whose state differs are touched, so an unchanged row reports nothing to the host.
    if (control->GetItemSelected(row) != wanted[static_cast<size_t>(row)]) {
      control->SetItemSelected(row, wanted[static_cast<size_t>(row)]);
    }
  }
}

}  // namespace ui
