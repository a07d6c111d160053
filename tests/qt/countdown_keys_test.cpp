// The countdown window by keyboard in the Qt Host: Enter starts the map at once, Escape and
// Alt+C skip it, whatever the user does with Tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>

#include "qt/qt_host.h"
#include "qt/qt_test_app.h"
#include "run/countdown_dlg.h"

namespace {

using olvex::testing::App;
using olvex::testing::Later;
using olvex::testing::WaitFor;

class CountdownKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  qtui::QtHost host;
};

TEST_F(CountdownKeysTest, EnterGoesEscapeAndAltCCancel) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> keys;
    int result;
  };
  const Case cases[] = {
      {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, ui::IDOK},
      {"Tab, then Enter",
       [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_Tab);
         // After Tab the focus may have moved, so Enter goes to whichever widget has it now, or to
         // the window if none does.
         QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                         Qt::Key_Return);
       },
       ui::IDOK},
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, ui::IDCANCEL},
      {"Alt+C", [](QWidget* w) { QTest::keyClick(w, Qt::Key_C, Qt::AltModifier); }, ui::IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run::CCountdownDlg countdown(host);
    countdown.AppendCaption("DM-Rankin.ut2");
    // DoModal blocks below, so the keys are queued with Later ahead of it.
    Later([&] {
      QWidget* window = host.WindowFor(countdown);
      ASSERT_TRUE(WaitFor([&] { return window->isActiveWindow(); }));
      c.keys(QApplication::focusWidget() ? QApplication::focusWidget() : window);
      // The loop waits at most 25 × 20 ms, that is 500 ms, for the keys to end the dialog.
      for (int i = 0; i < 25 && !countdown.ended(); ++i) QTest::qWait(20);
      // If the keys did nothing, ending with -1 lets DoModal return, so the case fails with -1
      // instead of hanging.
      if (!countdown.ended()) countdown.EndDialog(-1);
    });
    // DoModal returns the value the dialog ended with: IDOK for Enter, IDCANCEL for Escape or
    // Alt+C.
    EXPECT_EQ(countdown.DoModal(), c.result);
  }
}

}  // namespace
