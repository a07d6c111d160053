/*
 * Stands in for the UI host in tests. Dialogs ask it to show message boxes, file dialogs and modal
 * dialogs, and it answers from a script queued through ExpectMessageBox, ExpectFileDialog and
 * ExpectModal. The script is used strictly in queue order; a step of the wrong kind, or one left
 * over at destruction, fails the test. Window records (rect, system menu, icon, centered) and
 * timers are kept per dialog address. Forget drops both whenever a dialog is opened or a modal
 * ends. Timers run on a virtual clock moved only by Advance. Test actions such as Click, Type and
 * Select check the control before passing the action to the dialog.
 */
#include "support/test_host.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace olvex::testing {

namespace {

// Values other than 0 and 1 read as a modal dialog.
const char* KindName(int kind) {
  switch (kind) {
    case 0:
      return "message box";
    case 1:
      return "file dialog";
    default:
      return "modal dialog";
  }
}

}  // namespace

TestHost::TestHost() = default;

// Each step still queued was expected but never shown, and is reported as a failure.
TestHost::~TestHost() {
  for (const Step& step : script_) {
    ADD_FAILURE() << "scripted " << KindName(step.kind) << " never shown"
                  << (step.text.empty() ? "" : ": " + step.text);
  }
}

// Returns false when InitDialog already ended the dialog.
bool TestHost::Open(ui::Dialog& dialog) {
  // A new window: nothing of an earlier dialog that lived at the same address carries over.
  Forget(dialog);
  WindowOf(dialog);
  dialog.InitDialog();
  return !dialog.ended();
}

// Returns the host so that expectations can be chained; `answer` is what ShowMessageBox will
// return for this box.
TestHost& TestHost::ExpectMessageBox(std::string text, int answer) {
  script_.push_back({Step::kMessageBox, std::move(text), answer, std::nullopt, nullptr});
  return *this;
}

TestHost& TestHost::ExpectFileDialog(std::optional<std::string> path) {
  script_.push_back({Step::kFileDialog, "", 0, std::move(path), nullptr});
  return *this;
}

TestHost& TestHost::ExpectModal(std::function<void(ui::Dialog&)> script) {
  script_.push_back({Step::kModal, "", 0, std::nullopt, std::move(script)});
  return *this;
}

// Only the front step may be taken. On a mismatch it is left in place, so it is also reported at
// destruction.
std::optional<TestHost::Step> TestHost::NextStep(Step::Kind kind, const std::string& what) {
  if (script_.empty() || script_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << KindName(kind) << ": " << what
                  << (script_.empty()
                          ? ""
                          : std::string(" (expected a ") + KindName(script_.front().kind) + ")");
    return std::nullopt;
  }
  Step step = std::move(script_.front());
  script_.pop_front();
  return step;
}

// Made on first use, at the origin, with the template size converted to pixels by the base units.
TestHost::Window& TestHost::WindowOf(const ui::Dialog& dialog) {
  auto it = windows_.find(&dialog);
  if (it == windows_.end()) {
    ui::BaseUnits base = GetBaseUnits(dialog);
    Window window;
    window.rect = {0, 0, base.ToPixelsX(dialog.layout().cx), base.ToPixelsY(dialog.layout().cy)};
    it = windows_.emplace(&dialog, window).first;
  }
  return it->second;
}

// Checks run in order and only the first failing one is reported. The window check compares only
// the control's left edge with the window width.
bool TestHost::CheckUsable(ui::Dialog& dialog, int id) {
  const ui::Control* control = dialog.GetDlgItem(id);
  if (!control) {
    ADD_FAILURE() << "no control " << id;
  } else if (!control->IsWindowEnabled()) {
    ADD_FAILURE() << "control " << id << " is disabled";
  } else if (!control->IsWindowVisible()) {
    ADD_FAILURE() << "control " << id << " is hidden";
  } else if (GetBaseUnits(dialog).ToPixelsX(control->layout().x) >= WindowOf(dialog).rect.Width()) {
    // Cut off by a window made narrower than its template (the main window's batch panel).
    ADD_FAILURE() << "control " << id << " lies outside the window";
  } else {
    return true;
  }
  return false;
}

void TestHost::Click(ui::Dialog& dialog, int id) {
  // OK and Cancel answer Enter and Escape wherever their buttons are.
  if (id != ui::IDOK && id != ui::IDCANCEL && !CheckUsable(dialog, id)) return;
  dialog.Click(id);
}

void TestHost::Select(ui::Dialog& dialog, int id, int index) {
  if (!CheckUsable(dialog, id)) return;
  const ui::Control* control = dialog.GetDlgItem(id);
  if (index < 0 || index >= control->GetCount()) {
    ADD_FAILURE() << "control " << id << " has no item " << index;
    return;
  }
  dialog.SelectItem(id, index);
}

// Has no usability check of its own; Select does it. When items repeat, the first equal text is
// chosen.
void TestHost::SelectText(ui::Dialog& dialog, int id, const std::string& itemText) {
  const ui::Control* control = dialog.GetDlgItem(id);
  if (!control) {
    ADD_FAILURE() << "no control " << id;
    return;
  }
  const auto& items = control->items();
  auto it = std::find(items.begin(), items.end(), itemText);
  if (it == items.end()) {
    ADD_FAILURE() << "control " << id << " has no item \"" << itemText << "\"";
    return;
  }
  Select(dialog, id, static_cast<int>(it - items.begin()));
}

void TestHost::Type(ui::Dialog& dialog, int id, const std::string& text) {
  if (CheckUsable(dialog, id)) dialog.EditText(id, text);
}

void TestHost::PressEscape(ui::Dialog& dialog) { dialog.Click(ui::IDCANCEL); }

void TestHost::ClickColumn(ui::Dialog& dialog, int id, int column) {
  if (!CheckUsable(dialog, id)) return;
  int columns = static_cast<int>(dialog.Item(id).columns().size());
  if (column < 0 || column >= columns) {
    ADD_FAILURE() << "control " << id << " has no column " << column;
    return;
  }
  dialog.ColumnClick(id, column);
}

void TestHost::SelectRows(ui::Dialog& dialog, int id, const std::vector<int>& rows) {
  if (!CheckUsable(dialog, id)) return;
  // Every row is validated before any is selected, so one bad row leaves the selection untouched.
  for (int row : rows) {
    if (row < 0 || row >= dialog.Item(id).GetItemCount()) {
      ADD_FAILURE() << "control " << id << " has no row " << row;
      return;
    }
  }
  dialog.SelectRows(id, rows);
}

// There is no time limit: the loop ends only when `finished` returns true. With a handle it waits
// up to 1000 ms for it to become readable; without one (negative) it sleeps 5 ms per round.
void TestHost::WaitWhileBusy(std::intptr_t wakeHandle, const std::function<bool()>& finished) {
  ++busyWaits;
  while (!finished()) {
    if (wakeHandle >= 0) {
      pollfd ready{static_cast<int>(wakeHandle), POLLIN, 0};
      ::poll(&ready, 1, 1000);
    } else {
      ::poll(nullptr, 0, 5);
    }
  }
}

void TestHost::Navigate(ui::Dialog&, int controlId, const std::string& url) {
  // A file:// address or a plain path names a page file; any other address reads as nothing.
  std::string page = ReadFile(url.rfind("file://", 0) == 0 ? url.substr(7) : url).value_or("");
  navigations.push_back({controlId, url, std::move(page)});
}

// Returns `id` unchanged when the control fails a check, and otherwise whatever the radio group
// moves to.
int TestHost::PressArrow(ui::Dialog& dialog, int id, bool forward) {
  if (!CheckUsable(dialog, id)) return id;
  if (dialog.Item(id).kind() != ui::ControlKind::kRadioButton) {
    ADD_FAILURE() << "control " << id << " is no radio button";
    return id;
  }
  return dialog.MoveInRadioGroup(id, forward);
}

void TestHost::SysCommand(ui::Dialog& dialog, int command) { dialog.SysCommand(command); }

void TestHost::Advance(unsigned ms) {
  // Example: at now 0, a 100 ms timer is due at 100. Advance(250) fires it at 100 and 200 and
  // leaves now at 250, with the timer next due at 300. On equal due times the earlier timer in the
  // list fires first.
  unsigned long long end = now_ + ms;
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (next == timers_.end() || next->due > end) break;
    now_ = next->due;
    // An elapse of 0 still moves the timer on by 1 ms, so the loop cannot fire it for ever at one
    // instant.
    next->due += std::max(1u, next->elapse);
    // The handler may kill or set timers, so nothing of `next` is used after the call.
    next->dialog->Timer(next->id);
  }
  now_ = end;
}

bool TestHost::HasTimer(const ui::Dialog& dialog, int timerId) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.dialog == &dialog && t.id == timerId; });
}

// Gives an empty string both for an unknown dialog and for an unknown command.
std::string TestHost::SystemMenuText(const ui::Dialog& dialog, int command) const {
  auto it = windows_.find(&dialog);
  if (it == windows_.end()) return {};
  auto item = it->second.systemMenu.find(command);
  return item == it->second.systemMenu.end() ? std::string() : item->second;
}

int TestHost::icon(const ui::Dialog& dialog) const {
  auto it = windows_.find(&dialog);
  return it == windows_.end() ? 0 : it->second.icon;
}

bool TestHost::centered(const ui::Dialog& dialog) const {
  auto it = windows_.find(&dialog);
  return it != windows_.end() && it->second.centered;
}

// The caption names the dialog in the failure report when no modal step is queued.
int TestHost::RunModal(ui::Dialog& dialog) {
  std::optional<Step> step = NextStep(Step::kModal, dialog.layout().caption);
  Forget(dialog);
  WindowOf(dialog);
  dialog.InitDialog();
  // The script runs only when InitDialog left the dialog open; with no step the dialog stays open
  // and is cancelled below.
  if (step && !dialog.ended()) step->script(dialog);
  if (!dialog.ended()) {
    ADD_FAILURE() << "modal dialog \"" << dialog.layout().caption << "\" was left open";
    // Cancelled so that result() has a value for the caller.
    dialog.EndDialog(ui::IDCANCEL);
  }
  Forget(dialog);
  return dialog.result();
}

void TestHost::Forget(const ui::Dialog& dialog) {
  windows_.erase(&dialog);
  std::erase_if(timers_, [&](const Timer& t) { return t.dialog == &dialog; });
}

// Does nothing: RunModal reads the result itself once the script returns.
void TestHost::EndModal(ui::Dialog&, int) {}

int TestHost::ShowMessageBox(const ui::MessageBoxRequest& request) {
  // Each box is recorded, unexpected ones too, so tests can inspect its caption and buttons.
  shownBoxes_.push_back(request);
  std::optional<Step> step = NextStep(Step::kMessageBox, request.text);
  // An unexpected box is answered as if cancelled.
  if (!step) return ui::IDCANCEL;
  EXPECT_EQ(step->text, request.text) << "message box text";
  // A text mismatch is reported, but the scripted answer is still returned so the test can go on.
  return step->answer;
}

std::optional<std::string> TestHost::RunFileDialog(const ui::FileDialogRequest& request) {
  shownFileDialogs_.push_back(request);
  std::optional<Step> step = NextStep(Step::kFileDialog, request.filter);
  // A step without a path acts as a cancelled dialog.
  if (!step || !step->path) return std::nullopt;
  std::filesystem::path folder = std::filesystem::path(*step->path).parent_path();
  // A chosen path moves the working directory to its folder; a bare file name leaves it as it is.
  if (!folder.empty()) platform::ChangeDirectory(folder.string());
  return step->path;
}

void TestHost::SetTimer(ui::Dialog& dialog, int timerId, unsigned elapseMs) {
  KillTimer(dialog, timerId);
  // Replaces any timer with the same id on this dialog; the first firing is at least 1 ms ahead.
  timers_.push_back({&dialog, timerId, elapseMs, now_ + std::max(1u, elapseMs)});
}

void TestHost::KillTimer(ui::Dialog& dialog, int timerId) {
  std::erase_if(timers_, [&](const Timer& t) { return t.dialog == &dialog && t.id == timerId; });
}

ui::Rect TestHost::GetWindowRect(const ui::Dialog& dialog) const {
  // The cast is needed because WindowOf may add a record for a dialog not yet seen.
  return const_cast<TestHost*>(this)->WindowOf(dialog).rect;
}

void TestHost::MoveWindow(ui::Dialog& dialog, const ui::Rect& rect) {
  WindowOf(dialog).rect = rect;
}

void TestHost::CenterWindow(ui::Dialog& dialog) {
  Window& window = WindowOf(dialog);
  int width = window.rect.Width(), height = window.rect.Height();
  // Integer division: a 300-pixel window on a screen spanning 0 to 1000 gets left 350.
  window.rect.left = screen.left + (screen.Width() - width) / 2;
  window.rect.top = screen.top + (screen.Height() - height) / 2;
  window.rect.right = window.rect.left + width;
  window.rect.bottom = window.rect.top + height;
  window.centered = true;
}

// Fixed units make pixel sizes the same on every machine.
ui::BaseUnits TestHost::GetBaseUnits(const ui::Dialog&) const { return {6, 13}; }

void TestHost::ControlChanged(ui::Dialog&, const ui::Control&) {}

void TestHost::AppendSystemMenu(ui::Dialog& dialog, int command, const std::string& text) {
  WindowOf(dialog).systemMenu[command] = text;
}

void TestHost::SetIcon(ui::Dialog& dialog, int iconResource) {
  WindowOf(dialog).icon = iconResource;
}

// Records only the position; the icon argument is ignored.
void TestHost::DrawIcon(ui::Dialog&, int x, int y, int) { drawnIcons.emplace_back(x, y); }

}  // namespace olvex::testing
