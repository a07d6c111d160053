// The main window's setting controls: the batch panel and where it puts the window, the
// zero-bots rule, the detail level radios with their custom ini controls, and the ini browse
// buttons.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/fixture.h"
#include "platform/files.h"

namespace olvex::testing {
namespace {

using namespace app;

// The panel adds 168 pixels on each side of the window. Hiding it empties the batch list and turns
// a preset test type back into "Custom".
TEST_F(MainWindowTest, ExpandButtonShowsAndHidesThePanelAboutTheCentre) {
  OpenDefault();
  const ui::Rect collapsed = dlg().GetWindowRect();
  // The panel's buttons are out of reach until it is shown.
  EXPECT_NONFATAL_FAILURE(host.Click(dlg(), IDC_ADD), "lies outside the window");
  EXPECT_TRUE(BatchLines().empty());

  host.Click(dlg(), IDC_EXPAND);
  ui::Rect expanded = dlg().GetWindowRect();
  EXPECT_EQ(expanded, (ui::Rect{collapsed.left - 168, collapsed.top, collapsed.right + 168,
                                collapsed.bottom}));
  EXPECT_EQ(dlg().Item(IDC_EXPAND).GetWindowText(), "<");
  EXPECT_TRUE(dlg().m_bExpanded);

  // Hiding the panel drops its list and whatever preset it held.
  ChooseZeroBots();
  ASSERT_EQ(dlg().m_strTestType, "UT2003 Flyby");
  host.Click(dlg(), IDC_EXPAND);
  EXPECT_EQ(dlg().GetWindowRect(), collapsed);
  EXPECT_EQ(dlg().Item(IDC_EXPAND).GetWindowText(), ">");
  EXPECT_FALSE(dlg().m_bExpanded);
  EXPECT_TRUE(BatchLines().empty());
  EXPECT_EQ(dlg().m_strTestType, "Custom");

  host.Click(dlg(), IDC_EXPAND);
  EXPECT_EQ(dlg().GetWindowRect(), expanded);
  EXPECT_EQ(dlg().Item(IDC_EXPAND).GetWindowText(), "<");
  EXPECT_TRUE(BatchLines().empty());
}

TEST_F(MainWindowTest, TheWidenedWindowStaysOnTheScreenAndNarrowsBackInPlace) {
  OpenDefault();
  const ui::Rect start = dlg().GetWindowRect();
  // With the panel shown the window is 789 pixels wide, and the narrow one is 453.
  ASSERT_EQ(start.Width(), 453);  // 789 with the panel: 168 pixels more on each side
  struct Case {
    const char* name;
    ui::Rect screen;   // its work area
    int left;          // the narrow window's left edge
    int expandedLeft;  // the widened one's
  };
  // Widening moves the left edge 168 pixels to the left, then shifts the window to fit the work
  // area. At 285 this gives 117; at 571 the right edge would be 1192, so the window is moved to
  // 1024 - 789 = 235; at 80 beside a bar at 60, the edge stops at 60. When the wide window cannot
  // fit, its left edge is put on the work area's left edge.
  const Case cases[] = {
      {"room on both sides: about the centre", {0, 0, 1024, 768}, 285, 117},
      {"at the right edge: moved left", {0, 0, 1024, 768}, 1024 - 453, 1024 - 789},
      {"already partly past the right edge", {0, 0, 1024, 768}, 700, 1024 - 789},
      {"at the left edge: kept inside", {0, 0, 1024, 768}, 0, 0},
      {"beside a task bar on the left", {60, 0, 1024, 768}, 80, 60},
      {"screen narrower than the wide window: left edges meet", {0, 0, 700, 768}, 100, 0},
      {"narrow screen with a task bar", {40, 0, 740, 768}, 250, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.screen = c.screen;
    const ui::Rect narrow{c.left, start.top, c.left + 453, start.bottom};
    dlg().MoveWindow(narrow);
    host.Click(dlg(), IDC_EXPAND);
    EXPECT_EQ(dlg().GetWindowRect(),
              (ui::Rect{c.expandedLeft, start.top, c.expandedLeft + 789, start.bottom}));
    host.Click(dlg(), IDC_EXPAND);
    // Narrowing gives back the exact narrow rectangle, even where widening had shifted the window.
    EXPECT_EQ(dlg().GetWindowRect(), narrow);
  }
}

TEST_F(MainWindowTest, AWindowMovedWhileWideNarrowsAboutItsCentreAndThenStaysPut) {
  OpenDefault();
  const ui::Rect start = dlg().GetWindowRect();
  dlg().MoveWindow({571, start.top, 1024, start.bottom});
  host.Click(dlg(), IDC_EXPAND);
  ASSERT_EQ(dlg().GetWindowRect().left, 1024 - 789);

  // The window is moved while wide, so narrowing goes about its centre: 100 + 168 = 268 and 889 -
  // 168 = 721.
  const ui::Rect moved{100, 40, 889, 40 + start.Height()};
  dlg().MoveWindow(moved);
  host.Click(dlg(), IDC_EXPAND);
  const ui::Rect narrow{268, 40, 721, 40 + start.Height()};
  EXPECT_EQ(dlg().GetWindowRect(), narrow);
  // Toggling from there does not drift.
  for (int i = 0; i < 3; ++i) {
    host.Click(dlg(), IDC_EXPAND);
    EXPECT_EQ(dlg().GetWindowRect(), moved);
    host.Click(dlg(), IDC_EXPAND);
    EXPECT_EQ(dlg().GetWindowRect(), narrow);
  }
}

TEST_F(MainWindowTest, ZeroBotsOpensThePanelWithTheFlybyMaps) {
  OpenDefault();
  const ui::Rect collapsed = dlg().GetWindowRect();
  ChooseZeroBots();

  ASSERT_EQ(host.messageBoxes().size(), 1u);
  const ui::MessageBoxRequest& box = host.messageBoxes()[0];
  EXPECT_EQ(box.caption, "Olvex");
  EXPECT_EQ(box.icon, ui::Icon::kInformation);
  EXPECT_EQ(box.buttons, ui::Buttons::kOk);
  EXPECT_EQ(dlg().m_strBots, "0");
  EXPECT_TRUE(dlg().m_bExpanded);
  EXPECT_EQ(dlg().Item(IDC_EXPAND).GetWindowText(), "<");
  // Opening the panel adds 336 pixels, 168 on each side.
  EXPECT_EQ(dlg().GetWindowRect().Width(), collapsed.Width() + 336);
  EXPECT_EQ(BatchLines(), kFlyby);
  EXPECT_EQ(dlg().m_strTestType, "UT2003 Flyby");
}

TEST_F(MainWindowTest, ZeroBotsReplacesTheListAndOtherCountsLeaveIt) {
  OpenDefault();
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2"});
  const ui::Rect expanded = dlg().GetWindowRect();

  ChooseZeroBots();
  EXPECT_EQ(BatchLines(), kFlyby);
  EXPECT_EQ(dlg().GetWindowRect(), expanded);  // already open: stays so

  // Remove with nothing selected leaves the list unchanged; after row 0 is selected it removes
  // only the first flyby map.
  host.Click(dlg(), IDC_REMOVE);  // nothing selected: the list stays as it is
  host.Select(dlg(), IDC_BATCH_LIST, 0);
  host.Click(dlg(), IDC_REMOVE);
  std::vector<std::string> edited(kFlyby.begin() + 1, kFlyby.end());
  ASSERT_EQ(BatchLines(), edited);
  // Choosing a nonzero count changes only the bot count, keeping the edited list and the open
  // panel.
  for (const char* bots : {"8", "16", "2"}) {
    host.SelectText(dlg(), IDC_BOTS, bots);
    EXPECT_EQ(dlg().m_strBots, bots);
    EXPECT_EQ(BatchLines(), edited);
  }
  EXPECT_TRUE(dlg().m_bExpanded);

  // Each new choice of zero applies the rule again.
  ChooseZeroBots();
  EXPECT_EQ(BatchLines(), kFlyby);
  EXPECT_EQ(dlg().m_strTestType, "UT2003 Flyby");
  EXPECT_EQ(host.messageBoxes().size(), 2u);
}

TEST_F(MainWindowTest, DetailRadiosSetTheLevelAndTheCustomIniControls) {
  OpenDefault();
  host.Click(dlg(), IDC_DETAIL_CUSTOM);
  host.Type(dlg(), IDC_CUSTOM_INI, "Custom.ini");
  host.Type(dlg(), IDC_USER_INI, "CustomUser.ini");

  struct Step {
    int radio;
    int level;
  };
  // Performance, Quality, Current and Custom set levels 0 to 3; the four custom ini controls are
  // enabled only at level 3, and their texts survive being disabled.
  const Step steps[] = {{IDC_DETAIL_PERFORMANCE, 0}, {IDC_DETAIL_CUSTOM, 3},
                        {IDC_DETAIL_QUALITY, 1},     {IDC_DETAIL_CUSTOM, 3},
                        {IDC_DETAIL_CURRENT, 2},     {IDC_DETAIL_QUALITY, 1}};
  const int radios[] = {IDC_DETAIL_PERFORMANCE, IDC_DETAIL_QUALITY, IDC_DETAIL_CURRENT,
                        IDC_DETAIL_CUSTOM};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.radio);
    host.Click(dlg(), step.radio);
    EXPECT_EQ(dlg().m_nDetailLevel, step.level);
    for (int id : radios) EXPECT_EQ(dlg().Item(id).GetCheck(), id == step.radio ? 1 : 0) << id;
    for (int id : {IDC_CUSTOM_INI, IDC_BROWSE_INI, IDC_USER_INI, IDC_BROWSE_USER_INI}) {
      EXPECT_EQ(dlg().Item(id).IsWindowEnabled(), step.level == 3) << id;
    }
    EXPECT_EQ(dlg().Item(IDC_CUSTOM_INI).GetWindowText(), "Custom.ini");
    EXPECT_EQ(dlg().Item(IDC_USER_INI).GetWindowText(), "CustomUser.ini");
  }
  // A later exchange agrees with the level the radios set.
  host.Click(dlg(), IDC_RES_640 + 2);
  EXPECT_EQ(dlg().m_nDetailLevel, 1);
  EXPECT_EQ(dlg().m_strCustomIni, "Custom.ini");
  EXPECT_EQ(dlg().m_strUserIni, "CustomUser.ini");
}

TEST_F(MainWindowTest, ArrowKeysWalkTheDetailRadiosAsClicksDo) {
  OpenDefault();
  ASSERT_EQ(dlg().m_nDetailLevel, 2);
  struct Step {
    int from;
    bool forward;
    int focus;
    int level;
  };
  // The radio order is Performance, Quality, Current, Custom. Forward from Custom wraps round to
  // Performance, and backward from Performance wraps to Custom. PressArrow returns the id that
  // gets the focus, and that radio is also checked.
  const Step steps[] = {
      {IDC_DETAIL_CURRENT, true, IDC_DETAIL_CUSTOM, 3},
      {IDC_DETAIL_CUSTOM, true, IDC_DETAIL_PERFORMANCE, 0},  // round to the top
      {IDC_DETAIL_PERFORMANCE, false, IDC_DETAIL_CUSTOM, 3},
      {IDC_DETAIL_CUSTOM, false, IDC_DETAIL_CURRENT, 2},
      {IDC_DETAIL_CURRENT, false, IDC_DETAIL_QUALITY, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.from);
    EXPECT_EQ(host.PressArrow(dlg(), step.from, step.forward), step.focus);
    EXPECT_EQ(dlg().m_nDetailLevel, step.level);
    EXPECT_EQ(dlg().Item(step.focus).GetCheck(), 1);
    for (int id : {IDC_CUSTOM_INI, IDC_BROWSE_INI, IDC_USER_INI, IDC_BROWSE_USER_INI}) {
      EXPECT_EQ(dlg().Item(id).IsWindowEnabled(), step.level == 3) << id;
    }
  }
}

TEST_F(MainWindowTest, SettingControlsReachTheMembers) {
  OpenDefault();
  // Fullscreen starts checked, so the first click clears it; later resolution clicks leave it as
  // it is.
  host.Click(dlg(), IDC_FULLSCREEN);
  EXPECT_EQ(dlg().m_bFullscreen, 0);
  host.Click(dlg(), IDC_RES_640);
  host.Click(dlg(), IDC_RES_1600);
  // Each of the five resolution checkboxes toggles its own entry of m_abResolution.
  EXPECT_EQ(dlg().m_abResolution, (std::array<int, 5>{1, 0, 0, 0, 1}));
  EXPECT_EQ(dlg().m_bFullscreen, 0);
  host.Click(dlg(), IDC_RES_640);
  EXPECT_EQ(dlg().m_abResolution, (std::array<int, 5>{0, 0, 0, 0, 1}));
  host.SelectText(dlg(), IDC_MAP, "DM-Rankin.ut2");
  EXPECT_EQ(dlg().m_strMap, "DM-Rankin.ut2");
  host.Click(dlg(), IDC_FULLSCREEN);
  EXPECT_EQ(dlg().m_bFullscreen, 1);
  EXPECT_EQ(dlg().Item(IDC_FULLSCREEN).GetCheck(), 1);
}

// One browse button: the edit box and member it fills, the file filter it must ask for, and the
// other ini box, which must keep its text.
struct BrowseCase {
  const char* name;
  int button;
  int edit;
  std::string CBenchmarkDlg::*member;
  const char* filter;
  int otherEdit;
};

// Lets gtest print a case by its name, not by its bytes.
void PrintTo(const BrowseCase& test, std::ostream* out) { *out << test.name; }

class IniBrowseTest : public MainWindowTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(IniBrowseTest, ConfirmSetsThePathAndCancelKeepsIt) {
  const BrowseCase& test = GetParam();
  OpenDefault();
  host.Click(dlg(), IDC_DETAIL_CUSTOM);
  // Typed into the other box: no browse may put back an older text over it.
  host.Type(dlg(), test.otherEdit, "typed.ini");
  std::string chosen = machine.WriteFile("ini folder/Chosen.ini", "[Engine]\n");

  host.ExpectFileDialog(chosen);
  host.Click(dlg(), test.button);
  EXPECT_EQ(dlg().*test.member, chosen);
  EXPECT_EQ(dlg().Item(test.edit).GetWindowText(), chosen);
  // The dialog moved the working directory; relative names still need the install folder.
  EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));

  ASSERT_EQ(host.fileDialogs().size(), 1u);
  const ui::FileDialogRequest& request = host.fileDialogs()[0];
  EXPECT_TRUE(request.open);
  EXPECT_EQ(request.filter, test.filter);
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_EQ(request.initialName, "");
  EXPECT_EQ(request.flags, unsigned{ui::kOfnHideReadOnly | ui::kOfnPathMustExist});
  EXPECT_EQ(request.owner, &dlg());

  // A cancelled dialog leaves the member, both edit boxes and the working directory as they were.
  host.ExpectFileDialog(std::nullopt);
  host.Click(dlg(), test.button);
  EXPECT_EQ(dlg().*test.member, chosen);
  EXPECT_EQ(dlg().Item(test.edit).GetWindowText(), chosen);
  EXPECT_EQ(dlg().Item(test.otherEdit).GetWindowText(), "typed.ini");
  EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, IniBrowseTest,
    ::testing::Values(BrowseCase{"MainIni", IDC_BROWSE_INI, IDC_CUSTOM_INI,
                                 &CBenchmarkDlg::m_strCustomIni,
                                 "UT2004 Initialization file (*.ini)|*.ini||", IDC_USER_INI},
                      BrowseCase{"UserIni", IDC_BROWSE_USER_INI, IDC_USER_INI,
                                 &CBenchmarkDlg::m_strUserIni,
                                 "User Initialization file (*.ini)|*.ini||", IDC_CUSTOM_INI}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace olvex::testing
