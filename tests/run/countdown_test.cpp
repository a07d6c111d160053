// The countdown window in virtual time: its texts along the timeline and how it ends.
#include <gtest/gtest.h>

#include "run/countdown_dlg.h"
#include "support/test_host.h"

namespace olvex::testing {
namespace {

using run::CCountdownDlg;
using run::IDC_COUNTDOWN_CANCEL;
using run::IDC_COUNTDOWN_TEXT;

// Each test gets a fresh host that drives virtual time, and the dialog is built on it. Open
// appends the map name to the caption and then shows the dialog through the host.
class CountdownTest : public ::testing::Test {
 protected:
  CCountdownDlg& Open() {
    dlg.AppendCaption("DM-Rankin.ut2");
    EXPECT_TRUE(host.Open(dlg));
    return dlg;
  }
  std::string Text() const { return dlg.Item(IDC_COUNTDOWN_TEXT).GetWindowText(); }
  std::string Button() const { return dlg.Item(IDC_COUNTDOWN_CANCEL).GetWindowText(); }

  TestHost host;
  // Members are built in declaration order, so host exists before dlg takes a reference to it.
  CCountdownDlg dlg{host};
};

// The template texts stay until 650 ms. The caption text then appears and the count drops each
// full second (4 at 1650 ms, down to 1 at 4650 ms). At 5650 ms the dialog ends with IDOK and the
// button shows 0.
TEST_F(CountdownTest, CountsDownFromTheTemplateTextsAndEndsWithGoAt5650ms) {
  Open();
  EXPECT_EQ(Text(), "Preparing to run benchmark");
  EXPECT_EQ(Button(), "5 Seconds to &Cancel");
  host.Advance(649);
  EXPECT_EQ(Text(), "Preparing to run benchmark");

  host.Advance(1);  // 650 ms: the caption and the first count
  EXPECT_EQ(Text(), "Preparing DM-Rankin.ut2");
  EXPECT_EQ(Button(), "5 Seconds to &Cancel");
  for (int left = 4; left >= 1; --left) {
    host.Advance(999);
    EXPECT_EQ(Button(), std::to_string(left + 1) + " Seconds to &Cancel");
    host.Advance(1);
    EXPECT_EQ(Button(), std::to_string(left) + " Seconds to &Cancel");
    EXPECT_FALSE(dlg.ended());
  }
  host.Advance(999);
  EXPECT_FALSE(dlg.ended());
  host.Advance(1);  // 5650 ms
  EXPECT_TRUE(dlg.ended());
  EXPECT_EQ(dlg.result(), ui::IDOK);
  EXPECT_EQ(Button(), "0 Seconds to &Cancel");
}

// The cancel button and Escape end the dialog with IDCANCEL, and Enter with IDOK. The text still
// shows the template until 650 ms have passed. Each case builds its own host and dialog so no
// timer carries over.
TEST_F(CountdownTest, CancelButtonEscapeAndEnterEndIt) {
  struct Case {
    const char* name;
    unsigned after;
    int press;
    int result;
    const char* text;
  };
  const Case cases[] = {
      {"button in the first 650 ms", 300, IDC_COUNTDOWN_CANCEL, ui::IDCANCEL,
       "Preparing to run benchmark"},
      {"button later", 2500, IDC_COUNTDOWN_CANCEL, ui::IDCANCEL, "Preparing DM-Rankin.ut2"},
      {"Escape", 4000, ui::IDCANCEL, ui::IDCANCEL, "Preparing DM-Rankin.ut2"},
      {"Enter", 100, ui::IDOK, ui::IDOK, "Preparing to run benchmark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost host;
    CCountdownDlg dlg(host);
    dlg.AppendCaption("DM-Rankin.ut2");
    ASSERT_TRUE(host.Open(dlg));
    host.Advance(c.after);
    host.Click(dlg, c.press);
    EXPECT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.result(), c.result);
    EXPECT_EQ(dlg.Item(IDC_COUNTDOWN_TEXT).GetWindowText(), c.text);
  }
}

// The template has no caption or system menu, is a tool window, and asks to come to the
// foreground.
TEST_F(CountdownTest, IsAToolWindowWithoutTitleBarBroughtToTheFront) {
  const ui::DialogTemplate& layout = CCountdownDlg::Template();
  EXPECT_EQ(layout.id, 133);
  EXPECT_EQ(layout.cx, 207);
  EXPECT_EQ(layout.cy, 49);
  EXPECT_FALSE(layout.style & ui::kWsCaption);
  EXPECT_FALSE(layout.style & ui::kWsSysMenu);
  EXPECT_TRUE(layout.style & ui::kWsToolWindow);
  EXPECT_TRUE(layout.style & ui::kWsSetForeground);
  // OK and Cancel exist for Enter and Escape only, outside the visible area.
  for (int id : {ui::IDOK, ui::IDCANCEL}) EXPECT_LT(dlg.Item(id).layout().x, 0);
}

}  // namespace
}  // namespace olvex::testing
