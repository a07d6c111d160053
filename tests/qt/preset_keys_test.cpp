// The preset chooser by keyboard in the Qt Host: Tab stops, mnemonics, arrow keys in the radio
// group, and Enter and Escape, with key events delivered as the window system delivers them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <vector>

#include "app/preset_dlg.h"
#include "qt/qt_host.h"
#include "qt/qt_test_app.h"

namespace {

using namespace app;
using olvex::testing::App;
using olvex::testing::Later;
using olvex::testing::WaitFor;

class PresetKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }

  // Runs `body` while the chooser runs modally with its window active; returns its result.
  int Run(const std::function<void()>& body) {
    Later([&] {
      QWidget* window = host.WindowFor(chooser);
      if (WaitFor([&] { return window->isActiveWindow() && Focused() != ui::kIdStatic; })) {
        body();
      } else {
        ADD_FAILURE() << "the window never became active";
      }
      // A key may end it through an animated click: give that its time first.
      for (int i = 0; i < 25 && !chooser.ended(); ++i) QTest::qWait(20);
      if (!chooser.ended()) chooser.EndDialog(-1);
    });
    return chooser.DoModal();
  }

  // The control whose widget has the keyboard focus, kIdStatic for none.
  int Focused() const {
    for (const auto& control : chooser.controls()) {
      if (host.WidgetFor(chooser, control->id()) == QApplication::focusWidget()) {
        return control->id();
      }
    }
    return ui::kIdStatic;
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {}) {
    olvex::testing::PressKey(key, modifiers, std::move(text));
  }

  qtui::QtHost host;
  CPresetDlg chooser{host};
};

TEST_F(PresetKeysTest, TabStopsAtTheCheckedPresetAndTheThreeButtonsOnly) {
  int result = Run([&] {
    EXPECT_EQ(Focused(), IDC_PRESET_UT2003_BOTMATCH);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
      Press(Qt::Key_Tab);
      seen.push_back(Focused());
    }
    // The OK and Cancel left of the window are no stops of their own.
    EXPECT_EQ(seen, (std::vector<int>{IDC_PRESET_USE, IDC_PRESET_ADD, IDC_PRESET_CANCEL,
                                      IDC_PRESET_UT2003_BOTMATCH}));
    seen.clear();
    for (int i = 0; i < 2; ++i) {
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
      seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<int>{IDC_PRESET_CANCEL, IDC_PRESET_ADD}));
  });
  EXPECT_EQ(result, -1) << "walking the Tab stops pressed nothing";
}

TEST_F(PresetKeysTest, MnemonicAndArrowsChooseAndEnterUses) {
  int result = Run([&] {
    Press(Qt::Key_X, Qt::AltModifier, "x");  // "Digital E&xtremes Bonus Pack Maps"
    EXPECT_TRUE(WaitFor([&] { return chooser.m_nPreset == 7; }));
    EXPECT_EQ(Focused(), IDC_PRESET_DE_BONUS);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focused(), IDC_PRESET_EPIC_BONUS);
    EXPECT_EQ(chooser.m_nPreset, 9);
    EXPECT_TRUE(
        static_cast<QAbstractButton*>(host.WidgetFor(chooser, IDC_PRESET_EPIC_BONUS))->isChecked());
    Press(Qt::Key_Return);  // on a radio button: the default button, "&Use"
  });
  EXPECT_EQ(result, kPresetUse);
  EXPECT_EQ(chooser.m_nPreset, 9);
}

TEST_F(PresetKeysTest, EnterPressesTheFocusedButtonAndEscapeCancels) {
  struct Case {
    const char* name;
    std::function<void()> keys;
    int result;
  };
  const Case cases[] = {
      {"Tab to &Add, Enter",
       [this] {
         Press(Qt::Key_Tab);
         Press(Qt::Key_Tab);
         Press(Qt::Key_Return);
       },
       kPresetAdd},
      {"Tab to &Cancel, keypad Enter",
       [this] {
         for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);
         Press(Qt::Key_Enter, Qt::KeypadModifier);
       },
       ui::IDCANCEL},
      {"Alt+A", [this] { Press(Qt::Key_A, Qt::AltModifier, "a"); }, kPresetAdd},
      {"Alt+U", [this] { Press(Qt::Key_U, Qt::AltModifier, "u"); }, kPresetUse},
      {"Escape", [this] { Press(Qt::Key_Escape); }, ui::IDCANCEL},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Run(test.keys), test.result);
  }
}

}  // namespace
