// The keyboard in the Qt Host, through key events on the real widgets: Alt with a key no
// mnemonic takes types nothing, AltGr still types, mnemonics work (a shared one moves the
// focus between its controls), radio groups are exclusive, one Tab stop each, and arrow keys
// move within a group and select as a click does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "qt/qt_host.h"
#include "qt/qt_test_app.h"
#include "ui/ddx.h"
#include "ui/dialog.h"

namespace {

using olvex::testing::App;
using olvex::testing::Later;
using olvex::testing::WaitFor;
using ui::ControlKind;

constexpr int kName = 10;
constexpr int kVersion = 11;
constexpr int kPerformance = 20;  // 20..23: the detail radios; 22 starts disabled
constexpr int kQuality = 21;
constexpr int kCurrent = 22;
constexpr int kCustom = 23;
constexpr int kCustomIni = 24;  // enabled while kCustom is checked
constexpr int kLeft = 30;       // 30, 31: a second group, nothing checked at first
constexpr int kRight = 31;
constexpr int kMoveUp = 40;  // right of the window's width: out of reach

const ui::DialogTemplate& KeyTemplate() {
  static const ui::DialogTemplate layout{
      300,
      "Keys",
      200,
      110,
      "MS Sans Serif",
      8,
      {
          {ui::kIdStatic, ControlKind::kLabel, "&Name :", 5, 5, 40, 8},
          {kName, ControlKind::kEdit, "", 50, 5, 100, 12},
          {kVersion,
           ControlKind::kDropDownList,
           "",
           50,
           20,
           80,
           60,
           ui::kStyleNone,
           {"UT2004 v3369", "UT2003 v2225"}},
          {kPerformance, ControlKind::kRadioButton, "High &Performance", 5, 36, 80, 10,
           ui::kStyleGroup},
          {kQuality, ControlKind::kRadioButton, "High Image &Quality", 5, 48, 80, 10},
          {kCurrent, ControlKind::kRadioButton, "&Current Settings", 5, 60, 80, 10,
           ui::kStyleDisabled},
          {kCustom, ControlKind::kRadioButton, "Custom &Ini File", 5, 72, 80, 10},
          {kCustomIni, ControlKind::kEdit, "", 90, 72, 50, 12,
           ui::kStyleGroup | ui::kStyleDisabled},
          {kLeft, ControlKind::kRadioButton, "Left", 150, 36, 40, 10, ui::kStyleGroup},
          {kRight, ControlKind::kRadioButton, "Right", 150, 48, 40, 10},
          {ui::IDOK, ControlKind::kPushButton, "OK", 100, 90, 40, 14, ui::kStyleDefault},
          {ui::IDCANCEL, ControlKind::kPushButton, "&Quit", 150, 90, 40, 14},
          {kMoveUp, ControlKind::kPushButton, "Move &Up", 300, 5, 40, 14},
      }};
  return layout;
}

class KeyDialog : public ui::Dialog {
 public:
  explicit KeyDialog(ui::Host& host) : ui::Dialog(host, KeyTemplate()) {
    for (int id = kPerformance; id <= kCustom; ++id) {
      On(id, ui::Event::kClicked, [this, id](int) {
        level = id - kPerformance;
        Item(kCustomIni).EnableWindow(id == kCustom);
      });
    }
    for (int id : {kLeft, kRight}) {
      On(id, ui::Event::kClicked, [this, id](int) { side = id - kLeft; });
    }
    On(kVersion, ui::Event::kSelChange, [this](int) { ++versionChanges; });
    On(kMoveUp, ui::Event::kClicked, [this](int) { ++moveUpClicks; });
  }
  std::string name;
  int version = 0;
  int level = 0;
  int side = -1;
  int versionChanges = 0;
  int moveUpClicks = 0;

 protected:
  void DoDataExchange(ui::DataExchange& dx) override {
    ui::DDX_Text(dx, kName, name);
    ui::DDX_CBIndex(dx, kVersion, version);
    ui::DDX_Radio(dx, kPerformance, level);
    ui::DDX_Radio(dx, kLeft, side);
  }
};

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }

  // Runs `body` while the dialog runs modally with its window active.
  void Run(const std::function<void()>& body) {
    Later([&] {
      QWidget* window = host.WindowFor(dialog);
      if (WaitFor([&] { return window->isActiveWindow(); })) {
        body();
      } else {
        ADD_FAILURE() << "the window never became active";
      }
      if (!dialog.ended()) dialog.EndDialog(ui::IDOK);
    });
    dialog.DoModal();
  }

  QWidget* Widget(int id) const { return host.WidgetFor(dialog, id); }
  QAbstractButton* Button(int id) const { return static_cast<QAbstractButton*>(Widget(id)); }

  // The control whose widget has the keyboard focus, kIdStatic for none.
  int Focused() const {
    for (const auto& control : dialog.controls()) {
      if (Widget(control->id()) == QApplication::focusWidget()) return control->id();
    }
    return ui::kIdStatic;
  }

  void Focus(int id) {
    Widget(id)->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(WaitFor([&] { return Focused() == id; })) << "focus on " << id;
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {}) {
    olvex::testing::PressKey(key, modifiers, std::move(text));
  }

  qtui::QtHost host;
  KeyDialog dialog{host};
};

TEST_F(KeyboardTest, AltWithAKeyNoMnemonicTakesChangesNothing) {
  Run([&] {
    // A drop-down list would search for the letter or digit and select what it finds.
    Focus(kVersion);
    Press(Qt::Key_U, Qt::AltModifier, "u");  // "Move &Up" is out of reach
    Press(Qt::Key_0, Qt::AltModifier, "0");
    Press(Qt::Key_U, Qt::AltModifier | Qt::ShiftModifier, "U");
    EXPECT_EQ(static_cast<QComboBox*>(Widget(kVersion))->currentIndex(), 0);
    EXPECT_EQ(dialog.Item(kVersion).GetCurSel(), 0);
    EXPECT_EQ(dialog.versionChanges, 0);
    EXPECT_EQ(dialog.moveUpClicks, 0);

    // An edit box would type it.
    Focus(kName);
    for (auto [key, text] : {std::pair{Qt::Key_E, "e"}, {Qt::Key_N, "n"}, {Qt::Key_X, "x"}}) {
      Press(key, Qt::AltModifier, text);
    }
    EXPECT_EQ(static_cast<QLineEdit*>(Widget(kName))->text(), "");
    EXPECT_EQ(dialog.Item(kName).GetWindowText(), "");
    EXPECT_EQ(Focused(), kName);  // "&Name :" took Alt+N: its edit box keeps the focus

    // Without Alt the same keys type and search as ever.
    Press(Qt::Key_E, Qt::NoModifier, "e");
    EXPECT_EQ(dialog.Item(kName).GetWindowText(), "e");
    Focus(kVersion);
    Press(Qt::Key_U, Qt::NoModifier, "u");
    EXPECT_EQ(dialog.Item(kVersion).GetCurSel(), 1);
    EXPECT_EQ(dialog.versionChanges, 1);
  });
}

TEST_F(KeyboardTest, AltGrStillTypesWhatTheLayoutGives) {
  Run([&] {
    Focus(kName);
    // X11 reports AltGr as the group switch; Windows as Ctrl+Alt.
    Press(Qt::Key_At, Qt::GroupSwitchModifier, "@");
    Press(Qt::Key_Backslash, Qt::GroupSwitchModifier, "\\");
    Press(Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QString::fromUtf8("\xE2\x82\xAC"));
    Press(Qt::Key_BraceLeft, Qt::GroupSwitchModifier | Qt::ShiftModifier, "{");
    EXPECT_EQ(dialog.Item(kName).GetWindowText(), "@\\\xE2\x82\xAC{");
  });
}

TEST_F(KeyboardTest, MnemonicsWorkAndASharedOneMovesTheFocusBetweenItsControls) {
  Run([&] {
    Focus(kVersion);
    Press(Qt::Key_P, Qt::AltModifier, "p");
    EXPECT_TRUE(WaitFor([&] { return dialog.level == 0 && Focused() == kPerformance; }));
    Press(Qt::Key_N, Qt::AltModifier, "n");
    EXPECT_EQ(Focused(), kName);

    // "High Image &Quality" and "&Quit": each press moves to the other, neither is clicked.
    std::vector<int> focused;
    for (int i = 0; i < 3; ++i) {
      Press(Qt::Key_Q, Qt::AltModifier, "q");
      focused.push_back(Focused());
    }
    ASSERT_TRUE(focused[0] == kQuality || focused[0] == ui::IDCANCEL) << focused[0];
    int other = focused[0] == kQuality ? ui::IDCANCEL : kQuality;
    EXPECT_EQ(focused, (std::vector<int>{focused[0], other, focused[0]}));
    QTest::qWait(200);  // a click by mnemonic is animated
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(dialog.level, 0);
  });
}

TEST_F(KeyboardTest, RadioGroupsAreExclusiveAndReportedAsRadioButtons) {
  Run([&] {
    const std::vector<std::vector<int>> groups = {{kPerformance, kQuality, kCurrent, kCustom},
                                                  {kLeft, kRight}};
    for (const std::vector<int>& group : groups) {
      for (int id : group) {
        QAbstractButton* button = Button(id);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr) << id;
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton) << id;
        ASSERT_NE(button->group(), nullptr) << id;
        EXPECT_TRUE(button->group()->exclusive()) << id;
        std::vector<QAbstractButton*> expected;
        for (int member : group) expected.push_back(Button(member));
        QList<QAbstractButton*> members = button->group()->buttons();
        EXPECT_EQ(std::vector<QAbstractButton*>(members.begin(), members.end()), expected) << id;
      }
    }

    // The controls stay the truth, nothing checked included.
    EXPECT_TRUE(Button(kPerformance)->isChecked());
    EXPECT_FALSE(Button(kLeft)->isChecked() || Button(kRight)->isChecked());
    Button(kRight)->click();
    EXPECT_EQ(dialog.side, 1);
    EXPECT_TRUE(Button(kPerformance)->isChecked());  // the other group is left alone
    dialog.side = -1;
    dialog.UpdateData(false);
    QApplication::processEvents();
    EXPECT_FALSE(Button(kLeft)->isChecked() || Button(kRight)->isChecked());
  });
}

TEST_F(KeyboardTest, TabStopsOnceInEachRadioGroupInTheTemplatesOrder) {
  Run([&] {
    auto walk = [&](Qt::Key key, int count) {
      std::vector<int> seen;
      for (int i = 0; i < count; ++i) {
        Press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        seen.push_back(Focused());
      }
      return seen;
    };
    // The checked radio button of the first group; the first of a group with none checked.
    Focus(kName);
    EXPECT_EQ(walk(Qt::Key_Tab, 6),
              (std::vector<int>{kVersion, kPerformance, kLeft, ui::IDOK, ui::IDCANCEL, kName}));
    EXPECT_EQ(walk(Qt::Key_Backtab, 6),
              (std::vector<int>{ui::IDCANCEL, ui::IDOK, kLeft, kPerformance, kVersion, kName}));

    // The stop follows the checked button, whichever way it was checked.
    Button(kCustom)->click();
    Button(kRight)->click();
    Focus(kVersion);
    EXPECT_EQ(walk(Qt::Key_Tab, 4), (std::vector<int>{kCustom, kCustomIni, kRight, ui::IDOK}));
  });
}

TEST_F(KeyboardTest, ArrowKeysMoveWithinTheGroupWrapAndSelectAsAClickDoes) {
  Run(
      [&] {
        struct Step {
          Qt::Key key;
          int focus;
          int level;
        };
        const Step steps[] = {
            {Qt::Key_Down, kQuality, 1},
            {Qt::Key_Down, kCustom, 3},  // "&Current Settings" is disabled
            {Qt::Key_Right, kPerformance, 0},
            {Qt::Key_Up, kCustom, 3},
            {Qt::Key_Left, kQuality, 1},
        };
        Focus(kPerformance);
        for (const Step& step : steps) {
          Press(step.key);
          EXPECT_EQ(Focused(), step.focus) << step.focus;
          EXPECT_EQ(dialog.level, step.level) << step.focus;
          EXPECT_TRUE(Button(step.focus)->isChecked()) << step.focus;
          // What the handler enables follows, as after a mouse click.
          EXPECT_EQ(Widget(kCustomIni)->isEnabled(), step.level == 3) << step.focus;
        }

        // Another group: its own buttons only.
        Focus(kLeft);
        Press(Qt::Key_Down);
        EXPECT_EQ(Focused(), kRight);
        EXPECT_EQ(dialog.side, 1);
        Press(Qt::Key_Down);
        EXPECT_EQ(Focused(), kLeft);
        EXPECT_EQ(dialog.side, 0);
        EXPECT_EQ(dialog.level, 1);
        EXPECT_TRUE(Button(kQuality)->isChecked());
      });
}

}  // namespace
