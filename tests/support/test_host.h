// A Host without a display. A test opens a dialog, clicks its controls by id, answers the
// message boxes and file dialogs it expects from a script, and advances timers in virtual
// time. Anything shown that the script did not expect fails the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/host.h"

namespace olvex::testing {

class TestHost : public ui::Host {
 public:
  TestHost();
  ~TestHost() override;  // fails the test when scripted steps were never reached

  // Opens a dialog as a top-level window without blocking: runs its initialisation and
  // leaves it open for the test. Returns false when the dialog ended itself during it.
  bool Open(ui::Dialog& dialog);

  // --- Script, consumed in the order things are shown ---
  // The next message box must have exactly this text; it is answered with `answer`.
  TestHost& ExpectMessageBox(std::string text, int answer = ui::IDOK);
  // The next file dialog is answered with this path, or cancelled with nothing.
  // A non-empty answer also moves the working directory to the chosen file's folder,
  // as the Windows dialog does.
  TestHost& ExpectFileDialog(std::optional<std::string> path);
  // The next nested modal dialog runs this script after its initialisation; the script
  // must end the dialog (click a button that ends it, or call EndDialog).
  TestHost& ExpectModal(std::function<void(ui::Dialog&)> script);
  // True when every scripted step has been consumed.
  bool ScriptDone() const { return script_.empty(); }

  // --- What was shown ---
  const std::vector<ui::MessageBoxRequest>& messageBoxes() const { return shownBoxes_; }
  const std::vector<ui::FileDialogRequest>& fileDialogs() const { return shownFileDialogs_; }

  // --- Acting as the user ---
  // A disabled, hidden or unknown control, or one right of the window's current width, fails
  // the test and is left alone, as the user could not reach it.
  void Click(ui::Dialog& dialog, int id);
  void Select(ui::Dialog& dialog, int id, int index);  // combo box or list box item
  void SelectText(ui::Dialog& dialog, int id, const std::string& itemText);
  void Type(ui::Dialog& dialog, int id, const std::string& text);  // edit box
  void PressEscape(ui::Dialog& dialog);
  void ClickColumn(ui::Dialog& dialog, int id, int column);  // a report list's header
  void SelectRows(ui::Dialog& dialog, int id, const std::vector<int>& rows);
  // An arrow key on the focused radio button `id` (down or right: forward). Returns the id
  // of the radio button that has the focus afterwards.
  int PressArrow(ui::Dialog& dialog, int id, bool forward);
  void SysCommand(ui::Dialog& dialog, int command);

  // --- Timers in virtual time ---
  void Advance(unsigned ms);  // fires every timer due within ms, in time order
  bool HasTimer(const ui::Dialog& dialog, int timerId) const;

  // --- Window state ---
  std::string SystemMenuText(const ui::Dialog& dialog, int command) const;
  int icon(const ui::Dialog& dialog) const;
  bool centered(const ui::Dialog& dialog) const;
  std::vector<std::pair<int, int>> drawnIcons;  // positions DrawIcon painted at
  bool iconic = false;                          // what IsIconic answers

  // --- ui::Host ---
  // Blocks until `finished` (the test process has no windows to paint). Counts the waits.
  void WaitWhileBusy(std::intptr_t wakeHandle, const std::function<bool()>& finished) override;
  int busyWaits = 0;
  // Every address a browser control was pointed at, with the page file's content at that
  // moment (what the view took in), in order.
  void Navigate(ui::Dialog& dialog, int controlId, const std::string& url) override;
  struct Navigation {
    int controlId;
    std::string url;
    std::string page;  // the file's bytes when navigated, for file:// addresses and paths
  };
  std::vector<Navigation> navigations;

  int RunModal(ui::Dialog& dialog) override;
  void EndModal(ui::Dialog& dialog, int result) override;
  int ShowMessageBox(const ui::MessageBoxRequest& request) override;
  std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request) override;
  void SetTimer(ui::Dialog& dialog, int timerId, unsigned elapseMs) override;
  void KillTimer(ui::Dialog& dialog, int timerId) override;
  ui::Rect GetWindowRect(const ui::Dialog& dialog) const override;
  void MoveWindow(ui::Dialog& dialog, const ui::Rect& rect) override;
  void CenterWindow(ui::Dialog& dialog) override;
  ui::Rect GetWorkArea(const ui::Dialog&) const override { return screen; }
  ui::BaseUnits GetBaseUnits(const ui::Dialog& dialog) const override;
  bool IsIconic(const ui::Dialog&) const override { return iconic; }
  void ControlChanged(ui::Dialog& dialog, const ui::Control& control) override;
  void WindowTextChanged(ui::Dialog&) override {}
  void AppendSystemMenu(ui::Dialog& dialog, int command, const std::string& text) override;
  void SetIcon(ui::Dialog& dialog, int iconResource) override;
  void DrawIcon(ui::Dialog& dialog, int x, int y, int iconResource) override;

  // The screen the windows are centred on and kept inside.
  ui::Rect screen{0, 0, 1024, 768};

 private:
  struct Step {
    enum Kind { kMessageBox, kFileDialog, kModal } kind;
    std::string text;
    int answer = 0;
    std::optional<std::string> path;
    std::function<void(ui::Dialog&)> script;
  };
  struct Window {
    ui::Rect rect;
    std::map<int, std::string> systemMenu;
    int icon = 0;
    bool centered = false;
  };
  struct Timer {
    ui::Dialog* dialog;
    int id;
    unsigned elapse;
    unsigned long long due;
  };

  std::optional<Step> NextStep(Step::Kind kind, const std::string& what);
  Window& WindowOf(const ui::Dialog& dialog);
  // Drops the window state and the timers kept for the dialog at this address.
  void Forget(const ui::Dialog& dialog);
  bool CheckUsable(ui::Dialog& dialog, int id);

  std::deque<Step> script_;
  std::vector<ui::MessageBoxRequest> shownBoxes_;
  std::vector<ui::FileDialogRequest> shownFileDialogs_;
  mutable std::map<const ui::Dialog*, Window> windows_;
  std::vector<Timer> timers_;
  unsigned long long now_ = 0;
};

}  // namespace olvex::testing
