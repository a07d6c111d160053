// The dialog base: data exchange, clicks, handler routing, ending, and timers in virtual time.
#include "ui/dialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "support/test_host.h"
#include "ui/ddx.h"

namespace {

using olvex::testing::TestHost;
using ui::ControlKind;

// Control ids shared by the template and DoDataExchange; the tests also write the radio ids as
// literals 20–22 and 30–32, so changing kRadioA or kRadioB means changing those lists too.
constexpr int kEdit = 10;
constexpr int kCheck = 11;
constexpr int kRadioA = 20;  // 20, 21, 22: the first group
constexpr int kRadioB = 30;  // 30, 31, 32 (disabled): a second group right after the first
constexpr int kCombo = 40;
constexpr int kList = 50;
constexpr int kDisabledButton = 60;
constexpr int kDisabledCheck = 61;
constexpr int kHiddenButton = 62;

// The mixed case lets the tests show case-insensitive prefix matching: "b" lands on "beta", the
// first item starting with b, and "BETA2" lands on "Beta2".
const std::vector<std::string> kComboItems = {"Alpha", "beta", "Beta2", "gamma"};

// A function-local static, so every TestDialog shares one template that is built on first use.
// Control order matters: a radio group is a run of buttons cut at kStyleGroup, so 30 carrying that
// style right after 22 is what splits group A from group B.
const ui::DialogTemplate& Layout() {
  static const ui::DialogTemplate layout{
      900,
      "Test",
      200,
      100,
      "MS Sans Serif",
      8,
      {
          {ui::IDOK, ControlKind::kPushButton, "OK", 140, 7, 50, 14, ui::kStyleDefault},
          {ui::IDCANCEL, ControlKind::kPushButton, "Cancel", 140, 24, 50, 14},
          {kEdit, ControlKind::kEdit, "", 7, 7, 60, 12},
          {kCheck, ControlKind::kCheckBox, "Check", 7, 22, 60, 10},
          {20, ControlKind::kRadioButton, "A0", 7, 34, 40, 10, ui::kStyleGroup},
          {21, ControlKind::kRadioButton, "A1", 7, 44, 40, 10},
          {22, ControlKind::kRadioButton, "A2", 7, 54, 40, 10},
          {30, ControlKind::kRadioButton, "B0", 50, 34, 40, 10, ui::kStyleGroup},
          {31, ControlKind::kRadioButton, "B1", 50, 44, 40, 10},
          {32, ControlKind::kRadioButton, "B2", 50, 54, 40, 10, ui::kStyleDisabled},
          {kCombo, ControlKind::kDropDownList, "", 7, 66, 60, 60, ui::kStyleNone, kComboItems},
          {kList, ControlKind::kListBox, "", 70, 66, 60, 30, ui::kStyleNotify, {"x", "y", "z"}},
          {kDisabledButton, ControlKind::kPushButton, "Off", 140, 41, 50, 14, ui::kStyleDisabled},
          {kDisabledCheck, ControlKind::kCheckBox, "Off", 140, 58, 50, 10, ui::kStyleDisabled},
          {kHiddenButton, ControlKind::kPushButton, "Hidden", 140, 70, 50, 14, ui::kStyleHidden},
      }};
  return layout;
}

class TestDialog : public ui::Dialog {
 public:
  // Every dialog built on the host gets the same Layout(), so several can exist at once, as the
  // closer loop and the placement-new test need.
  explicit TestDialog(ui::Host& host) : ui::Dialog(host, Layout()) {}
  using ui::Dialog::On;

  std::string text;
  int check = 0;
  // A radio member is a position within its group, counted from the button named in DDX_Radio; -1
  // means none checked. The default 0 checks the first button on open, which is why 20 and 30
  // start checked.
  int radioA = 0;
  int radioB = 0;
  std::string combo;
  int listIndex = -1;

  // Used only by OnInitDialog, so it must be set before Open or DoModal.
  int endInInit = 0;  // non-zero: OnInitDialog ends the dialog with it
  std::vector<int> ticks;
  // An optional hook that runs after each tick is recorded, letting a test act inside the timer
  // handler, for instance by killing a timer.
  std::function<void(int)> onTick;

 protected:
  // The base runs first, so the members are already in the controls when the dialog ends early;
  // Open and DoModal then report the early end even though this returns true.
  bool OnInitDialog() override {
    ui::Dialog::OnInitDialog();
    if (endInInit) EndDialog(endInInit);
    return true;
  }
  // The same calls serve both directions: UpdateData(false) loads members into controls and
  // UpdateData(true) saves controls into members. DDX_Radio takes the first id of a group,
  // DDX_CBString matches by text, and DDX_CBIndex matches by index.
  void DoDataExchange(ui::DataExchange& dx) override {
    ui::DDX_Text(dx, kEdit, text);
    ui::DDX_Check(dx, kCheck, check);
    ui::DDX_Radio(dx, kRadioA, radioA);
    ui::DDX_Radio(dx, kRadioB, radioB);
    ui::DDX_CBString(dx, kCombo, combo);
    ui::DDX_CBIndex(dx, kList, listIndex);
  }
  // The tick is recorded before onTick runs, so a tick that kills its own timer is still counted.
  void OnTimer(int timerId) override {
    ticks.push_back(timerId);
    if (onTick) onTick(timerId);
  }
};

// Returns the ids whose GetCheck is non-zero, in the order given, so callers pass ids in the order
// of the expected list.
std::vector<int> Checked(TestDialog& dialog, std::initializer_list<int> ids) {
  std::vector<int> checked;
  for (int id : ids) {
    if (dialog.Item(id).GetCheck()) checked.push_back(id);
  }
  return checked;
}

// Each test gets a fresh host and a dialog that is built but not opened; the test opens it with
// host.Open or DoModal.
class DialogTest : public ::testing::Test {
 protected:
  TestHost host;
  TestDialog dialog{host};
};

TEST_F(DialogTest, ExchangeLoadsTheMembersIntoTheControls) {
  dialog.text = "abc";
  dialog.check = 1;
  dialog.radioA = 2;
  dialog.radioB = -1;
  dialog.combo = "b";
  dialog.listIndex = 1;
  ASSERT_TRUE(host.Open(dialog));  // initialisation loads the members
  EXPECT_EQ(dialog.Item(kEdit).GetWindowText(), "abc");
  EXPECT_EQ(dialog.Item(kCheck).GetCheck(), 1);
  // radioA 2 checks the third button of group A, 22, and radioB -1 leaves all of group B
  // unchecked.
  EXPECT_EQ(Checked(dialog, {20, 21, 22, 30, 31, 32}), (std::vector<int>{22}));
  // The first item beginning with the text, ignoring case.
  EXPECT_EQ(dialog.Item(kCombo).GetWindowText(), "beta");
  EXPECT_EQ(dialog.Item(kList).GetCurSel(), 1);

  dialog.combo = "zeta";  // no such item: the selection stays
  dialog.radioA = 0;
  dialog.radioB = 1;
  // The reload covers every member: radioA 0 checks 20 and radioB 1 checks 31, unchecking the
  // others in each group.
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.Item(kCombo).GetWindowText(), "beta");
  EXPECT_EQ(Checked(dialog, {20, 21, 22, 30, 31, 32}), (std::vector<int>{20, 31}));
  dialog.combo = "BETA2";
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.Item(kCombo).GetWindowText(), "Beta2");
}

TEST_F(DialogTest, ExchangeSavesTheControlsIntoTheMembers) {
  // Group B starts empty, so saving must read -1 back rather than a stale index.
  dialog.radioB = -1;
  ASSERT_TRUE(host.Open(dialog));
  host.Type(dialog, kEdit, "typed");
  host.Click(dialog, kCheck);
  host.Click(dialog, 21);
  host.Select(dialog, kCombo, 3);
  host.Select(dialog, kList, 2);
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.text, "typed");
  EXPECT_EQ(dialog.check, 1);
  EXPECT_EQ(dialog.radioA, 1);
  EXPECT_EQ(dialog.radioB, -1);  // nothing checked in the group
  EXPECT_EQ(dialog.combo, "gamma");
  EXPECT_EQ(dialog.listIndex, 2);

  // With the combo selection cleared, saving gives an empty string instead of keeping "gamma".
  dialog.Item(kCombo).SetCurSel(-1);
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.combo, "");
}

TEST_F(DialogTest, RadioClickChecksOneButtonOfItsOwnGroup) {
  ASSERT_TRUE(host.Open(dialog));
  int seen = -1;
  dialog.On(22, ui::Event::kClicked, [&](int) { seen = dialog.Item(22).GetCheck(); });
  host.Click(dialog, 22);
  EXPECT_EQ(seen, 1);  // checked before the handler runs
  // 30 stays checked because a click only unchecks buttons of its own group, and 22 is in group A.
  EXPECT_EQ(Checked(dialog, {20, 21, 22, 30, 31, 32}), (std::vector<int>{22, 30}));
  host.Click(dialog, 31);
  EXPECT_EQ(Checked(dialog, {20, 21, 22, 30, 31, 32}), (std::vector<int>{22, 31}));
  host.Click(dialog, 31);  // clicking a checked radio button keeps it checked
  host.Click(dialog, 20);
  EXPECT_EQ(Checked(dialog, {20, 21, 22, 30, 31, 32}), (std::vector<int>{20, 31}));
}

std::vector<int> Ids(const std::vector<ui::Control*>& controls) {
  std::vector<int> ids;
  for (const ui::Control* control : controls) ids.push_back(control->id());
  return ids;
}

TEST_F(DialogTest, RadioGroupsAreRunsCutAtTheGroupStyle) {
  ASSERT_TRUE(host.Open(dialog));
  for (int id : {20, 21, 22})
    EXPECT_EQ(Ids(dialog.RadioGroupOf(id)), (std::vector<int>{20, 21, 22}));
  for (int id : {30, 31, 32})
    EXPECT_EQ(Ids(dialog.RadioGroupOf(id)), (std::vector<int>{30, 31, 32}));
  // A control that is not a radio button, and an unknown id, both give an empty group instead of
  // failing.
  EXPECT_TRUE(dialog.RadioGroupOf(kCheck).empty());
  EXPECT_TRUE(dialog.RadioGroupOf(999).empty());
}

TEST_F(DialogTest, ArrowKeysMoveThroughTheEnabledButtonsOfOneGroupAndWrap) {
  ASSERT_TRUE(host.Open(dialog));  // 20 and 30 checked
  std::vector<int> clicked;
  for (int id : {20, 21, 22, 30, 31, 32}) {
    dialog.On(id, ui::Event::kClicked, [&clicked, id](int) { clicked.push_back(id); });
  }
  // Each step gives the focused button, the direction, the button that should get the focus, and
  // the checked buttons afterwards.
  struct Step {
    int from;
    bool forward;
    int focus;
    std::vector<int> checked;
  };
  // The steps chain together: each one starts from the focus and checks the step before left. For
  // example, {30, true, 31, {21, 31}} still shows 21 because group A kept it from the step before.
  const Step steps[] = {
      {20, true, 21, {21, 30}},  {21, true, 22, {22, 30}},  {22, true, 20, {20, 30}},
      {20, false, 22, {22, 30}}, {22, false, 21, {21, 30}}, {30, true, 31, {21, 31}},
      {31, true, 30, {21, 30}},  // 32 is disabled: passed over, round to the top
      {30, false, 31, {21, 31}},
  };
  for (const Step& step : steps) {
    // Cleared each time so that exactly one handler call, for the newly focused button, is
    // expected per step.
    clicked.clear();
    EXPECT_EQ(host.PressArrow(dialog, step.from, step.forward), step.focus)
        << step.from << (step.forward ? " down" : " up");
    EXPECT_EQ(Checked(dialog, {20, 21, 22, 30, 31, 32}), step.checked) << step.from;
    EXPECT_EQ(clicked, std::vector<int>{step.focus}) << "the handler runs as for a click";
  }

  // Focus on an unchecked button (a shared mnemonic put it there): moving onto the checked
  // one only focuses it.
  clicked.clear();
  // After the loop, 21 and 31 are checked, so moving from 20 lands on the checked 21 and fires no
  // click.
  EXPECT_EQ(host.PressArrow(dialog, 20, true), 21);
  EXPECT_TRUE(clicked.empty());

  // The only button left to reach keeps the focus and its state.
  dialog.Item(20).EnableWindow(false);
  dialog.Item(22).ShowWindow(false);
  // With 20 disabled and 22 hidden, 21 is the only reachable button in group A, so both directions
  // return 21.
  EXPECT_EQ(host.PressArrow(dialog, 21, true), 21);
  EXPECT_EQ(host.PressArrow(dialog, 21, false), 21);
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(Checked(dialog, {20, 21, 22}), std::vector<int>{21});
}

TEST_F(DialogTest, TabStopsAtTheCheckedRadioButtonOrTheFirstThatCanTakeTheFocus) {
  dialog.radioA = 2;
  dialog.radioB = -1;
  ASSERT_TRUE(host.Open(dialog));
  // The tab stop is the checked button, 22, from whichever button of the group it is asked.
  EXPECT_EQ(dialog.RadioTabStop(20), 22);
  EXPECT_EQ(dialog.RadioTabStop(31), 30);  // none checked: the first
  dialog.Item(22).EnableWindow(false);
  EXPECT_EQ(dialog.RadioTabStop(21), 20);  // the checked one is out of reach
  dialog.Item(20).ShowWindow(false);
  EXPECT_EQ(dialog.RadioTabStop(21), 21);
  dialog.Item(21).EnableWindow(false);
  // kIdStatic is returned both when no button of the group can take the focus and for a control
  // that is in no radio group.
  EXPECT_EQ(dialog.RadioTabStop(21), ui::kIdStatic);
  EXPECT_EQ(dialog.RadioTabStop(kEdit), ui::kIdStatic);
}

TEST_F(DialogTest, DisabledControlsIgnoreTheUser) {
  ASSERT_TRUE(host.Open(dialog));
  int clicks = 0;
  for (int id : {kDisabledButton, kDisabledCheck, 32, kCombo, kEdit}) {
    dialog.On(id, ui::Event::kClicked, [&](int) { ++clicks; });
  }
  dialog.On(kCombo, ui::Event::kSelChange, [&](int) { ++clicks; });
  dialog.On(kEdit, ui::Event::kEditChange, [&](int) { ++clicks; });
  dialog.Item(kCombo).EnableWindow(false);
  dialog.Item(kEdit).EnableWindow(false);

  // Calling the dialog directly does nothing for disabled controls; host.Click below treats the
  // same act as a test failure.
  dialog.Click(kDisabledButton);
  dialog.Click(kDisabledCheck);
  dialog.Click(32);
  dialog.SelectItem(kCombo, 2);
  dialog.EditText(kEdit, "typed");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(dialog.Item(kDisabledCheck).GetCheck(), 0);
  // 30 is still checked because the click on the disabled 32 had no effect.
  EXPECT_EQ(Checked(dialog, {30, 31, 32}), (std::vector<int>{30}));
  EXPECT_EQ(dialog.Item(kCombo).GetCurSel(), 0);
  EXPECT_EQ(dialog.Item(kEdit).GetWindowText(), "");

  // Through the test Host, acting on such a control is a mistake of the test.
  EXPECT_NONFATAL_FAILURE(host.Click(dialog, kDisabledButton), "is disabled");
  EXPECT_NONFATAL_FAILURE(host.Click(dialog, kHiddenButton), "is hidden");
  // kList has three items, so index 3 is out of range.
  EXPECT_NONFATAL_FAILURE(host.Select(dialog, kList, 3), "has no item 3");

  dialog.Item(kDisabledButton).EnableWindow(true);
  // Once enabled, the click reaches the handler registered above, so the count goes to 1.
  host.Click(dialog, kDisabledButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, HandlersAreRoutedByControlAndEvent) {
  ASSERT_TRUE(host.Open(dialog));
  std::vector<std::string> calls;
  auto record = [&](const char* what) {
    // what is captured by value, so each handler keeps its own label; calls is captured by
    // reference and must outlive the dialog's use of the handlers.
    return [&calls, what](int arg) { calls.push_back(what + std::to_string(arg)); };
  };
  dialog.On(kCombo, ui::Event::kSelChange, record("combo sel "));
  dialog.On(kList, ui::Event::kDblClk, record("list dbl "));
  dialog.On(kList, ui::Event::kColumnClick, record("list column "));
  dialog.On(kCheck, ui::Event::kClicked, record("check click "));
  dialog.On(kEdit, ui::Event::kEditChange,
            [&](int) { calls.push_back("edit " + dialog.Item(kEdit).GetWindowText()); });
  dialog.On(21, ui::Event::kClicked, record("radio 21 "));

  host.Select(dialog, kCombo, 2);
  host.Select(dialog, kList, 1);  // no handler for this event
  dialog.DoubleClickItem(kList, 1);
  dialog.ColumnClick(kList, 3);
  host.Click(dialog, kCheck);
  host.Type(dialog, kEdit, "new");
  host.Click(dialog, 20);
  // The argument each event passes shows up in the text: the selected index, the double-clicked
  // row, the column, and 0 for a click. The list selection and the click on 20 have no handlers
  // and add nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"combo sel 2", "list dbl 1", "list column 3",
                                             "check click 0", "edit new"}));
  EXPECT_EQ(dialog.Item(kList).GetCurSel(), 1);
  EXPECT_FALSE(dialog.ended());
}

TEST_F(DialogTest, OkSavesAndEndsCancelEndsWithoutSaving) {
  ASSERT_TRUE(host.Open(dialog));
  host.Type(dialog, kEdit, "kept");
  host.Click(dialog, ui::IDOK);
  EXPECT_TRUE(dialog.ended());
  EXPECT_EQ(dialog.result(), ui::IDOK);
  // OK saved the controls before ending, so the typed text reached the member.
  EXPECT_EQ(dialog.text, "kept");

  struct Closer {
    const char* name;
    std::function<void(TestDialog&)> close;
    bool ends;
  };
  // Each closer runs on a fresh dialog. The first three end it with IDCANCEL; the last sends a
  // different system command that must not end it.
  const Closer closers[] = {
      {"Cancel", [&](TestDialog& d) { host.Click(d, ui::IDCANCEL); }, true},
      {"Escape", [&](TestDialog& d) { host.PressEscape(d); }, true},
      {"close box", [&](TestDialog& d) { host.SysCommand(d, ui::kScClose); }, true},
      {"minimise", [&](TestDialog& d) { host.SysCommand(d, 0xF020); }, false},
  };
  for (const Closer& closer : closers) {
    SCOPED_TRACE(closer.name);
    TestDialog other(host);
    ASSERT_TRUE(host.Open(other));
    host.Type(other, kEdit, "dropped");
    closer.close(other);
    EXPECT_EQ(other.ended(), closer.ends);
    if (closer.ends) {
      EXPECT_EQ(other.result(), ui::IDCANCEL);
    }
    // None of the closers saves, so the typed text never reaches the member.
    EXPECT_EQ(other.text, "");
  }

  // A window's own OK handler replaces the default.
  TestDialog own(host);
  ASSERT_TRUE(host.Open(own));
  int oks = 0;
  // Registering a handler for IDOK replaces the default, so neither the save nor the end happens.
  own.On(ui::IDOK, ui::Event::kClicked, [&](int) { ++oks; });
  host.Click(own, ui::IDOK);
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(own.ended());
}

TEST_F(DialogTest, EndingDuringInitialisationNeverShowsTheDialog) {
  dialog.endInInit = 7;
  // Open returns false for a dialog ended in OnInitDialog, and result holds the code passed to
  // EndDialog.
  EXPECT_FALSE(host.Open(dialog));
  EXPECT_EQ(dialog.result(), 7);

  TestDialog modal(host);
  modal.endInInit = 5;
  // The queued script must not run, because DoModal returns the early result first.
  host.ExpectModal([](ui::Dialog&) { ADD_FAILURE() << "the script of an ended dialog ran"; });
  EXPECT_EQ(modal.DoModal(), 5);
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(DialogTest, DoModalRunsTheScriptAndReturnsTheResult) {
  host.ExpectModal([&](ui::Dialog& shown) {
    EXPECT_EQ(&shown, &dialog);
    host.Type(shown, kEdit, "from the script");
    shown.SetTimer(5, 10);
    host.Click(shown, ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_EQ(dialog.text, "from the script");
  // The timer was set while the dialog was shown; closing it removed the timer, so advancing time
  // afterwards fires nothing.
  EXPECT_FALSE(host.HasTimer(dialog, 5));  // a closed window keeps no timer
  host.Advance(100);
  EXPECT_TRUE(dialog.ticks.empty());
}

TEST(TestHostWindows, ADialogOpenedWhereAnEndedOneLivedStartsAfresh) {
  TestHost host;
  // The second dialog is built in the first one's storage, so it has the same address.
  alignas(TestDialog) unsigned char storage[sizeof(TestDialog)];
  // Placement new reuses the same storage, so the second dialog has the first one's address; the
  // host must not carry the moved rectangle or the timer over by address.
  auto* first = new (storage) TestDialog(host);
  EXPECT_TRUE(host.Open(*first));
  const ui::Rect fresh = first->GetWindowRect();
  first->MoveWindow({5, 5, 50, 50});
  first->SetTimer(1, 10);
  host.Click(*first, ui::IDCANCEL);
  // The destructor is called explicitly because the object was built with placement new; the
  // storage itself is on the stack.
  first->~TestDialog();

  auto* second = new (storage) TestDialog(host);
  EXPECT_TRUE(host.Open(*second));
  EXPECT_EQ(second->GetWindowRect(), fresh);
  EXPECT_FALSE(host.HasTimer(*second, 1));
  host.Advance(100);
  EXPECT_TRUE(second->ticks.empty());
  second->~TestDialog();
}

TEST_F(DialogTest, TimersFireInVirtualTime) {
  ASSERT_TRUE(host.Open(dialog));
  dialog.SetTimer(1, 100);
  dialog.SetTimer(2, 240);
  // A 100 ms timer first fires at 100 ms, not earlier.
  host.Advance(99);
  EXPECT_TRUE(dialog.ticks.empty());
  host.Advance(1);
  EXPECT_EQ(dialog.ticks, (std::vector<int>{1}));
  host.Advance(350);  // to 450 ms: 200, 240, 300, 400
  // Worked order after the first tick: 200 (timer 1), 240 (timer 2), 300 (timer 1), 400 (timer 1).
  EXPECT_EQ(dialog.ticks, (std::vector<int>{1, 1, 2, 1, 1}));

  // A handler may stop its own timer; the other keeps running.
  dialog.ticks.clear();
  dialog.onTick = [&](int id) {
    if (id == 1) dialog.KillTimer(1);
  };
  host.Advance(1000);  // to 1450 ms: timer 2 at 480, timer 1 at 500 and no more, then 2 at 720 ...
  // Timer 2 at 480, timer 1 at 500 (which kills itself), then timer 2 at 720, 960, 1200 and 1440:
  // six ticks.
  EXPECT_EQ(dialog.ticks, (std::vector<int>{2, 1, 2, 2, 2, 2}));
  EXPECT_FALSE(host.HasTimer(dialog, 1));
  dialog.KillTimer(2);
  dialog.onTick = nullptr;

  // Setting a running timer again starts its period over.
  dialog.ticks.clear();
  dialog.SetTimer(3, 100);
  host.Advance(60);
  // Setting the timer again at 60 ms restarts its period, so it is due at 160 rather than 100;
  // nothing fires by 120 and one tick comes at 160.
  dialog.SetTimer(3, 100);
  host.Advance(60);
  EXPECT_TRUE(dialog.ticks.empty());
  host.Advance(40);
  EXPECT_EQ(dialog.ticks, (std::vector<int>{3}));
}

}  // namespace
