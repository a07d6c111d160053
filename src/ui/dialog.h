// The base of every window: a modal dialog built from a template, owning the state of its
// controls, exchanging them with member variables and routing control events to handlers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/dialog_template.h"
#include "ui/host.h"

namespace ui {

class DataExchange;

// What happened to a control.
enum class Event {
  kClicked,      // button, check box, radio button
  kSelChange,    // drop-down list or list box selection changed by the user
  kDblClk,       // list box double click
  kEditChange,   // edit text changed by the user
  kColumnClick,  // report list header; the handler gets the column
};

// System-menu commands (SC_ values) the framework itself handles.
inline constexpr int kScClose = 0xF060;

class Dialog : private ControlListener {
 public:
  // `layout` must outlive the dialog (templates are static data).
  Dialog(Host& host, const DialogTemplate& layout);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  Host& host() const { return host_; }
  const DialogTemplate& layout() const { return layout_; }

  int DoModal();
  void EndDialog(int result);
  bool ended() const { return ended_; }
  int result() const { return result_; }

  // Copies the controls into the members (true) or the members into the controls (false).
  bool UpdateData(bool saveAndValidate = true);

  Control* GetDlgItem(int id);
  const Control* GetDlgItem(int id) const;
  // The control with this id; the id must be one of the template's.
  Control& Item(int id);
  const Control& Item(int id) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  // The radio buttons of the group that starts at `firstId`, in tab order.
  std::vector<Control*> RadioGroup(int firstId);
  // The radio buttons of the group `id` belongs to: the run of radio buttons around it, cut
  // where one has the group style. Empty when `id` is no radio button.
  std::vector<Control*> RadioGroupOf(int id);
  // The one radio button of `id`'s group that Tab stops at: the checked one, or the first
  // when none is checked (the first enabled one when that cannot take the focus); kIdStatic
  // when no button of the group is enabled and visible.
  int RadioTabStop(int id);

  std::string GetWindowText() const { return caption_; }
  void SetWindowText(std::string caption);

  // Window placement, in screen pixels.
  Rect GetWindowRect() const { return host_.GetWindowRect(*this); }
  void MoveWindow(const Rect& rect) { host_.MoveWindow(*this, rect); }
  void CenterWindow() { host_.CenterWindow(*this); }
  // Converts dialog units of this window's font to pixels.
  Rect MapDialogRect(const Rect& units) const;

  // A message box owned by this window; a null caption gives the Windows default "Error".
  int MessageBox(std::string text, const char* caption = nullptr, Buttons buttons = Buttons::kOk,
                 Icon icon = Icon::kNone);
  void SetTimer(int timerId, unsigned elapseMs) { host_.SetTimer(*this, timerId, elapseMs); }
  void KillTimer(int timerId) { host_.KillTimer(*this, timerId); }

  // --- Entry points for the Hosts: what the user or the system did ---
  void InitDialog();
  // A button, check box or radio button was clicked: a check box toggles, a radio button
  // is checked and its group unchecked, then the handler runs. Disabled controls ignore it.
  void Click(int id);
  void SelectItem(int id, int index);
  void DoubleClickItem(int id, int index);
  void EditText(int id, std::string text);
  void ColumnClick(int id, int column);
  // The user changed a report list's selection to exactly these rows.
  void SelectRows(int id, const std::vector<int>& rows);
  // An arrow key on radio button `id`: the next (or previous) enabled radio button of its
  // group, wrapping at the ends, takes the focus and is selected as a click would select it.
  // Returns the id of the button that has the focus now.
  int MoveInRadioGroup(int id, bool forward);
  void Timer(int timerId) { OnTimer(timerId); }
  void SysCommand(int command) { OnSysCommand(command); }
  void Paint() { OnPaint(); }

 protected:
  virtual bool OnInitDialog();  // exchanges the members into the controls
  virtual void OnOK();          // exchanges the controls into the members, ends with IDOK
  virtual void OnCancel();      // ends with IDCANCEL
  virtual void DoDataExchange(DataExchange& dx);
  virtual void OnSysCommand(int command);  // the close command cancels
  virtual void OnPaint() {}
  virtual void OnTimer(int /*timerId*/) {}

  // Handler registration, done by each window's constructor.
  void On(int id, Event event, std::function<void(int)> handler);
  template <class T>
  void On(int id, Event event, void (T::*handler)()) {
    On(id, event, [this, handler](int) { (static_cast<T*>(this)->*handler)(); });
  }
  template <class T>
  void On(int id, Event event, void (T::*handler)(int)) {
    On(id, event, [this, handler](int arg) { (static_cast<T*>(this)->*handler)(arg); });
  }

 private:
  void ControlChanged(const Control& control) override;
  void Dispatch(int id, Event event, int arg);

  struct Route {
    int id;
    Event event;
    std::function<void(int)> handler;
  };

  Host& host_;
  const DialogTemplate& layout_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Route> routes_;
  std::string caption_;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace ui
