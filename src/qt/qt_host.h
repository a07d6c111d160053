// The Qt Host: real windows for the dialog templates, Qt's message boxes and file dialogs,
// and QTimer for dialog timers.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ui/host.h"

class QDialog;
class QWidget;

namespace qtui {

class AltKeyFilter;
class DialogWindow;

class QtHost : public ui::Host {
 public:
  QtHost();
  ~QtHost() override;

  // The window showing a dialog and the widget of one of its controls, while it runs.
  QDialog* WindowFor(const ui::Dialog& dialog) const;
  QWidget* WidgetFor(const ui::Dialog& dialog, int controlId) const;

  int RunModal(ui::Dialog& dialog) override;
  void EndModal(ui::Dialog& dialog, int result) override;
  int ShowMessageBox(const ui::MessageBoxRequest& request) override;
  std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request) override;
  void WaitWhileBusy(std::intptr_t wakeHandle, const std::function<bool()>& finished) override;
  void Navigate(ui::Dialog& dialog, int controlId, const std::string& url) override;
  void SetTimer(ui::Dialog& dialog, int timerId, unsigned elapseMs) override;
  void KillTimer(ui::Dialog& dialog, int timerId) override;
  ui::Rect GetWindowRect(const ui::Dialog& dialog) const override;
  void MoveWindow(ui::Dialog& dialog, const ui::Rect& rect) override;
  void CenterWindow(ui::Dialog& dialog) override;
  ui::Rect GetWorkArea(const ui::Dialog& dialog) const override;
  ui::BaseUnits GetBaseUnits(const ui::Dialog& dialog) const override;
  bool IsIconic(const ui::Dialog& dialog) const override;
  void ControlChanged(ui::Dialog& dialog, const ui::Control& control) override;
  void WindowTextChanged(ui::Dialog& dialog) override;
  void AppendSystemMenu(ui::Dialog& dialog, int command, const std::string& text) override;
  void SetIcon(ui::Dialog& dialog, int iconResource) override;
  void DrawIcon(ui::Dialog& dialog, int x, int y, int iconResource) override;

 private:
  DialogWindow* Find(const ui::Dialog& dialog) const;
  // The window that owns new message boxes and file dialogs: the owner's, else the innermost
  // modal one; only a shown one, else none (a box then opens in the middle of the screen).
  QWidget* ActiveWindow(const ui::Dialog* owner) const;
  // Watches the keyboard once the application exists (it may come after the Host).
  void WatchKeys();
  // Shows every pending control change before something modal takes over.
  void FlushAll();

  std::map<const ui::Dialog*, DialogWindow*> windows_;
  std::vector<DialogWindow*> stack_;
  std::unique_ptr<AltKeyFilter> altKeys_;
};

}  // namespace qtui
