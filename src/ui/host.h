// The one seam between the window framework and a window system. The Qt Host shows real
// windows; the test Host in tests/ runs dialogs headless from a script.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ui/geometry.h"

namespace ui {

class Control;
class Dialog;

// Message box buttons (the low bits of the Windows type) and the answers.
enum class Buttons { kOk, kOkCancel, kAbortRetryIgnore, kYesNoCancel, kYesNo, kRetryCancel };
enum class Icon { kNone, kError, kQuestion, kWarning, kInformation };

inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  Icon icon = Icon::kNone;
  Buttons buttons = Buttons::kOk;
  const Dialog* owner = nullptr;  // nullptr: the application's active window
};

// File dialog option flags (the OFN_ values they stand for).
enum FileDialogFlags : unsigned {
  kOfnOverwritePrompt = 0x00000002,
  kOfnHideReadOnly = 0x00000004,
  kOfnPathMustExist = 0x00000800,
  kOfnFileMustExist = 0x00001000,
};

struct FileDialogRequest {
  bool open = true;              // false: a save dialog
  std::string defaultExtension;  // without the dot; appended when the name has none
  std::string initialName;
  unsigned flags = 0;
  std::string filter;             // "Desc (*.ext)|*.ext||"
  const Dialog* owner = nullptr;  // nullptr: no owner
};

class Host {
 public:
  virtual ~Host() = default;

  // Runs the dialog modally: creates its window, runs its initialisation and returns the
  // result given to EndDialog. A dialog ended during initialisation is never shown.
  virtual int RunModal(Dialog& dialog) = 0;
  // The dialog has called EndDialog: its modal loop ends once the current handler returns.
  virtual void EndModal(Dialog& dialog, int result) = 0;

  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  // The chosen full path, or nothing when the user cancels.
  virtual std::optional<std::string> RunFileDialog(const FileDialogRequest& request) = 0;

  // Waits until `finished` answers true, keeping the windows painted but taking no input:
  // keys, clicks and the close box do nothing meanwhile. `wakeHandle` (a descriptor on
  // POSIX systems, a handle on Windows) becomes ready whenever `finished` may have changed;
  // -1 when there is none, and `finished` is then asked again every few milliseconds.
  virtual void WaitWhileBusy(std::intptr_t wakeHandle, const std::function<bool()>& finished) = 0;

  virtual void SetTimer(Dialog& dialog, int timerId, unsigned elapseMs) = 0;
  virtual void KillTimer(Dialog& dialog, int timerId) = 0;

  // Window rectangles are in screen pixels.
  virtual Rect GetWindowRect(const Dialog& dialog) const = 0;
  virtual void MoveWindow(Dialog& dialog, const Rect& rect) = 0;
  virtual void CenterWindow(Dialog& dialog) = 0;
  // The part of the dialog's screen a window may cover (without task bars and docks), in
  // the terms of GetWindowRect: a rectangle inside it keeps the whole window on screen.
  virtual Rect GetWorkArea(const Dialog& dialog) const = 0;
  virtual BaseUnits GetBaseUnits(const Dialog& dialog) const = 0;
  virtual bool IsIconic(const Dialog& dialog) const = 0;

  // The logic changed a control's state or the window's caption: show it.
  virtual void ControlChanged(Dialog& dialog, const Control& control) = 0;
  virtual void WindowTextChanged(Dialog& dialog) = 0;

  // Points a browser control at `url` and returns once the view has taken the page in (or
  // could not), so the file behind it may be overwritten afterwards. A file:// address or
  // an absolute path of a page file is shown as an HTML page in UTF-8 with its style sheet
  // and images.
  virtual void Navigate(Dialog& dialog, int controlId, const std::string& url) = 0;

  // Appends a separator and a command to the window's system menu.
  virtual void AppendSystemMenu(Dialog& dialog, int command, const std::string& text) = 0;
  virtual void SetIcon(Dialog& dialog, int iconResource) = 0;
  // Paints an icon into the client area (used while the window is minimised).
  virtual void DrawIcon(Dialog& dialog, int x, int y, int iconResource) = 0;
  virtual int IconSize() const { return 32; }
};

}  // namespace ui
