// The Qt Host with real widgets on the offscreen platform: templates become widgets in the
// right places, control state and widgets stay in step both ways, modal loops, message
// boxes, file dialogs and timers work; boxes without a shown window open centred, the owner
// gets the focus back, long drop-down lists scroll.
#include "qt/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "qt/dialog_window.h"
#include "qt/qt_test_app.h"
#include "support/temp_dir.h"
#include "ui/ddx.h"
#include "ui/message_box.h"

namespace {

using olvex::testing::App;
using olvex::testing::Later;
using olvex::testing::WaitFor;
using ui::ControlKind;

// Built once on first use and returned by reference, so every TestDialog shares one layout in
// dialog units: an edit (10), a check box (11), a radio pair whose group starts at 12, a sorted
// drop-down (14) with items given out of order, a notifying list (15) and a progress bar (16),
// plus OK as the default button and Cancel. The label takes kIdStatic, so it has no ID of its own
// that a test could look up.
const ui::DialogTemplate& TestTemplate() {
  static const ui::DialogTemplate layout{
      200,
      "Test Window",
      200,
      100,
      "MS Sans Serif",
      8,
      {
          {ui::kIdStatic, ControlKind::kLabel, "&Name :", 5, 5, 40, 8},
          {10, ControlKind::kEdit, "", 50, 5, 100, 12},
          {11, ControlKind::kCheckBox, "&Check", 5, 20, 60, 10},
          {12, ControlKind::kRadioButton, "One", 5, 32, 40, 10, ui::kStyleGroup},
          {13, ControlKind::kRadioButton, "Two", 5, 44, 40, 10},
          {14, ControlKind::kDropDownList, "", 50, 20, 80, 60, ui::kStyleSorted, {"b", "a", "c"}},
          {15, ControlKind::kListBox, "", 140, 20, 55, 50, ui::kStyleNotify},
          {16, ControlKind::kProgressBar, "", 5, 80, 100, 8},
          {ui::IDOK, ControlKind::kPushButton, "OK", 110, 80, 40, 14, ui::kStyleDefault},
          {ui::IDCANCEL, ControlKind::kPushButton, "Cancel", 155, 80, 40, 14},
      }};
  return layout;
}

// A dialog over TestTemplate whose public members are both the data exchanged with the controls
// and counters the tests read back. The onInit and endInInit hooks let a test act during
// initialisation, before the window shows.
class TestDialog : public ui::Dialog {
 public:
  explicit TestDialog(ui::Host& host) : ui::Dialog(host, TestTemplate()) {
    On(11, ui::Event::kClicked, [this](int) { ++checkClicks; });
    // lastSelection starts at -2, a value the tests never expect from the handler, so a later
    // value of 2 shows the handler ran with that index.
    On(14, ui::Event::kSelChange, [this](int index) { lastSelection = index; });
  }
  std::string name = "start";
  int check = 1;
  // An index within the radio group that starts at 12: 1 checks the second button, 13, when the
  // members go into the controls.
  int radio = 1;
  int checkClicks = 0;
  int lastSelection = -2;
  int timerTicks = 0;
  bool endInInit = false;
  std::function<void()> onInit;

 protected:
  // The base call runs first and, as the construction test checks, leaves the members in the
  // controls. onInit runs next, while the window exists but is not yet shown. EndDialog(42) comes
  // after it and ends the run before the window ever shows; DoModal returns that 42.
  bool OnInitDialog() override {
    ui::Dialog::OnInitDialog();
    if (onInit) onInit();
    if (endInInit) EndDialog(42);
    return true;
  }
  void DoDataExchange(ui::DataExchange& dx) override {
    ui::DDX_Text(dx, 10, name);
    ui::DDX_Check(dx, 11, check);
    ui::DDX_Radio(dx, 12, radio);
  }
  // The timer ID is ignored. The third tick kills timer 7, so timerTicks stays at 3 only if no
  // tick arrives after KillTimer.
  void OnTimer(int) override {
    if (++timerTicks == 3) KillTimer(7);
  }
};

class QtHostTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  qtui::QtHost host;
};

TEST_F(QtHostTest, BuildsWidgetsFromTheTemplateInDialogUnits) {
  TestDialog dialog(host);
  Later([&] {
    QDialog* window = host.WindowFor(dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Test Window");
    ui::BaseUnits base = host.GetBaseUnits(dialog);
    EXPECT_GT(base.width, 0);
    // The window's size is the template's 200 by 100 dialog units, converted through the same base
    // units the host reports.
    EXPECT_EQ(window->width(), base.ToPixelsX(200));
    EXPECT_EQ(window->height(), base.ToPixelsY(100));

    QWidget* ok = host.WidgetFor(dialog, ui::IDOK);
    // Each edge is converted on its own and the width is their difference: OK spans x 110 to 150
    // and y 80 to 94, so its width is ToPixelsX(150) - ToPixelsX(110), which rounding can make
    // differ from ToPixelsX(40).
    EXPECT_EQ(ok->geometry(), QRect(base.ToPixelsX(110), base.ToPixelsY(80),
                                    base.ToPixelsX(150) - base.ToPixelsX(110),
                                    base.ToPixelsY(94) - base.ToPixelsY(80)));
    EXPECT_TRUE(static_cast<QPushButton*>(ok)->isDefault());

    auto* combo = static_cast<QComboBox*>(host.WidgetFor(dialog, 14));
    ASSERT_EQ(combo->count(), 3);
    // The template lists b, a, c; the sorted style makes the order a, b, c.
    EXPECT_EQ(combo->itemText(0), "a");  // sorted by the control, shown in its order

    // The label's mnemonic focuses the edit box after it.
    auto* label = window->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), host.WidgetFor(dialog, 10));

    // Members went into the controls at initialisation.
    EXPECT_EQ(static_cast<QLineEdit*>(host.WidgetFor(dialog, 10))->text(), "start");
    EXPECT_TRUE(static_cast<QCheckBox*>(host.WidgetFor(dialog, 11))->isChecked());
    EXPECT_TRUE(static_cast<QRadioButton*>(host.WidgetFor(dialog, 13))->isChecked());
    dialog.EndDialog(ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  // Once DoModal returns, the host no longer has a window for the dialog.
  EXPECT_EQ(host.WindowFor(dialog), nullptr);
}

TEST_F(QtHostTest, KeepsWidgetsAndControlsInStepBothWays) {
  TestDialog dialog(host);
  Later([&] {
    // Logic to widgets.
    dialog.Item(15).AddString("first");
    dialog.Item(15).AddString("second");
    dialog.Item(15).SetCurSel(1);
    dialog.Item(16).SetRange(0, 10);
    dialog.Item(16).SetPos(4);
    dialog.Item(ui::IDOK).EnableWindow(false);
    dialog.Item(10).SetWindowText("typed by code");
    // Flush comes before any widget is read, so the checks see every change made through the
    // controls above.
    static_cast<qtui::DialogWindow*>(host.WindowFor(dialog))->Flush();
    auto* list = static_cast<QListView*>(host.WidgetFor(dialog, 15));
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "second");
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_FALSE(host.WidgetFor(dialog, ui::IDOK)->isEnabled());
    EXPECT_EQ(static_cast<QLineEdit*>(host.WidgetFor(dialog, 10))->text(), "typed by code");

    // Widgets to logic: a click toggles the control and reaches the handler once.
    static_cast<QCheckBox*>(host.WidgetFor(dialog, 11))->click();
    // check started at 1, so one click turns the control to 0 while the handler counts exactly one
    // call.
    EXPECT_EQ(dialog.Item(11).GetCheck(), 0);
    EXPECT_EQ(dialog.checkClicks, 1);
    // A radio button click checks it and unchecks the rest of its group.
    static_cast<QRadioButton*>(host.WidgetFor(dialog, 12))->click();
    EXPECT_EQ(dialog.Item(12).GetCheck(), 1);
    EXPECT_EQ(dialog.Item(13).GetCheck(), 0);
    EXPECT_FALSE(static_cast<QRadioButton*>(host.WidgetFor(dialog, 13))->isChecked());
    // Choosing an item.
    auto* combo = static_cast<QComboBox*>(host.WidgetFor(dialog, 14));
    // Emitting activated has the effect of the user picking row 2, without opening the popup; in
    // sorted order that row is c.
    emit combo->activated(2);
    EXPECT_EQ(dialog.Item(14).GetCurSel(), 2);
    EXPECT_EQ(dialog.lastSelection, 2);
    // Typing.
    auto* edit = static_cast<QLineEdit*>(host.WidgetFor(dialog, 10));
    edit->setFocus();
    edit->selectAll();
    // selectAll followed by insert replaces the whole text, so the control holds hello rather than
    // the earlier text with hello added.
    edit->insert("hello");
    EXPECT_EQ(dialog.Item(10).GetWindowText(), "hello");
    // The user picks a list line.
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_EQ(dialog.Item(15).GetCurSel(), 0);
    // The logic deletes it: the view follows and the selection goes with the line.
    dialog.Item(15).DeleteString(0);
    static_cast<qtui::DialogWindow*>(host.WindowFor(dialog))->Flush();
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "second");
    EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(dialog.Item(15).GetCurSel(), ui::kLbErr);
    static_cast<QPushButton*>(host.WidgetFor(dialog, ui::IDCANCEL))->click();
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

TEST_F(QtHostTest, EscapeAndCloseCancel) {
  TestDialog dialog(host);
  // On a QDialog, reject() is what Escape does and close() is what the title bar's close button
  // does. Each needs its own dialog because each ends a modal run.
  Later([&] { host.WindowFor(dialog)->reject(); });
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
  TestDialog second(host);
  Later([&] { host.WindowFor(second)->close(); });
  EXPECT_EQ(second.DoModal(), ui::IDCANCEL);
}

TEST_F(QtHostTest, DialogEndedDuringInitialisationIsNeverShown) {
  TestDialog dialog(host);
  // shown starts true, so the check below fails if onInit never ran.
  bool shown = true;
  dialog.endInInit = true;
  dialog.onInit = [&] { shown = host.WindowFor(dialog)->isVisible(); };
  EXPECT_EQ(dialog.DoModal(), 42);
  EXPECT_FALSE(shown);
}

TEST_F(QtHostTest, WindowRectanglesMoveAndCentre) {
  TestDialog dialog(host);
  Later([&] {
    ui::Rect rect = dialog.GetWindowRect();
    // GetWindowRect must return the widened rectangle unchanged, and centring must move it without
    // resizing it.
    rect.Inflate(50, 0);
    dialog.MoveWindow(rect);
    EXPECT_EQ(dialog.GetWindowRect(), rect);
    dialog.CenterWindow();
    EXPECT_EQ(dialog.GetWindowRect().Width(), rect.Width());

    // Controls cut off by a narrower window are out of reach until it widens again.
    QWidget* list = host.WidgetFor(dialog, 15);
    ui::Rect narrow = dialog.GetWindowRect();
    // The right edge moves to where the list begins, so the list lies past the window's edge and
    // is expected hidden. The drop-down, which ends 10 dialog units before the list starts, stays
    // shown. Restoring the wide rectangle shows the list again.
    narrow.right = narrow.left + list->x();
    dialog.MoveWindow(narrow);
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(host.WidgetFor(dialog, 14)->isHidden());
    dialog.MoveWindow(rect);
    EXPECT_FALSE(list->isHidden());
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
}

TEST_F(QtHostTest, AWindowInsideTheWorkAreaHasItsFrameOnTheScreen) {
  TestDialog dialog(host);
  Later([&] {
    QDialog* window = host.WindowFor(dialog);
    QRect screen = window->screen()->availableGeometry();
    ui::Rect area = host.GetWorkArea(dialog);
    ui::Rect rect = dialog.GetWindowRect();
    // MoveWindow takes the outer frame in screen coordinates. Placed first at the work area's
    // top-left corner and then at its bottom-right corner, the frame, not the client area, must
    // meet the screen's available geometry there.
    dialog.MoveWindow({area.left, area.top, area.left + rect.Width(), area.top + rect.Height()});
    EXPECT_EQ(window->frameGeometry().topLeft(), screen.topLeft());
    dialog.MoveWindow(
        {area.right - rect.Width(), area.bottom - rect.Height(), area.right, area.bottom});
    EXPECT_EQ(window->frameGeometry().bottomRight(), screen.bottomRight());
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
}

// Closes whatever message box or file dialog is open, as the user would.
void CloseModal() {
  // A message box is answered with its OK button; anything else, such as a file dialog or a nested
  // TestDialog, is rejected.
  QWidget* modal = QApplication::activeModalWidget();
  ASSERT_NE(modal, nullptr);
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    box->button(QMessageBox::Ok)->click();
  } else {
    static_cast<QDialog*>(modal)->reject();
  }
}

bool CentredOnTheScreen(const QRect& rect) {
  // A frame not known before the window is shown may put it a few pixels off.
  QPoint offset = rect.center() - QGuiApplication::primaryScreen()->availableGeometry().center();
  return std::abs(offset.x()) <= 4 && std::abs(offset.y()) <= 4;
}

TEST_F(QtHostTest, BoxesWithoutAShownWindowOpenCentredOnTheScreen) {
  // Start-up errors come before the window is shown: it cannot be what they sit on.
  TestDialog dialog(host);
  QRect box, files;
  dialog.onInit = [&] {
    // Each Later is queued before the blocking call that follows it, so it runs inside that call's
    // own modal loop, records the frame and then closes the box.
    Later([&] {
      box = QApplication::activeModalWidget()->frameGeometry();
      CloseModal();
    });
    ui::AfxMessageBox(host, "ERROR: Cannot find Olvex's install directory.");
    Later([&] {
      files = QApplication::activeModalWidget()->frameGeometry();
      CloseModal();
    });
    ui::FileDialogRequest request;
    request.owner = &dialog;
    host.RunFileDialog(request);
  };
  // endInInit ends the dialog right after onInit, so neither box ever has a shown window under it.
  dialog.endInInit = true;
  dialog.DoModal();
  EXPECT_TRUE(CentredOnTheScreen(box))
      << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
  EXPECT_TRUE(CentredOnTheScreen(files))
      << files.x() << "," << files.y() << " " << files.width() << "x" << files.height();
}

TEST_F(QtHostTest, TheOwnerHasTheFocusAgainWhenABoxOrDialogCloses) {
  TestDialog dialog(host);
  Later([&] {
    QWidget* window = host.WindowFor(dialog);
    QWidget* edit = host.WidgetFor(dialog, 10);
    // The focus is set only once the window is active, so the edit is what each closed modal must
    // hand the focus back to.
    ASSERT_TRUE(WaitFor([&] { return window->isActiveWindow(); }));
    edit->setFocus();
    const std::vector<std::pair<const char*, std::function<void()>>> modals = {
        {"owned message box", [&] { dialog.MessageBox("Owned"); }},
        {"application message box", [&] { ui::AfxMessageBox(host, "Not owned"); }},
        {"file dialog",
         [&] {
           ui::FileDialogRequest request;
           request.owner = &dialog;
           host.RunFileDialog(request);
         }},
        {"nested dialog",
         [&] {
           TestDialog nested(host);
           nested.DoModal();
         }},
    };
    for (const auto& [name, show] : modals) {
      // CloseModal is queued before show() blocks, so it closes the modal from within that modal's
      // loop; the name labels any failure.
      Later(CloseModal);
      show();
      EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; })) << name;
      EXPECT_EQ(QApplication::activeWindow(), window) << name;
    }
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
}

TEST_F(QtHostTest, ALongDropDownListScrollsWithinTheTemplatesDropHeight) {
  TestDialog dialog(host);
  Later([&] {
    ui::Control& maps = dialog.Item(14);  // dropped, 60 dialog units from its top
    // 5000 items with the current row in the middle give a list far taller than any popup allowed
    // here.
    for (int i = 0; i < 5000; ++i) maps.AddString("DM-Map" + std::to_string(10000 + i) + ".ut2");
    maps.SetCurSel(2500);
    static_cast<qtui::DialogWindow*>(host.WindowFor(dialog))->Flush();
    auto* combo = static_cast<QComboBox*>(host.WidgetFor(dialog, 14));
    combo->showPopup();
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    ui::BaseUnits base = host.GetBaseUnits(dialog);
    int rows = combo->view()->sizeHintForRow(0);
    // The combo and its popup together may reach the template's 60 dialog units of drop height
    // plus one row of slack. The popup must still show at least two rows and scroll for the rest.
    EXPECT_LE(combo->height() + popup->height(), base.ToPixelsY(60) + rows);
    EXPECT_GE(popup->height(), 2 * rows);
    EXPECT_TRUE(combo->view()->verticalScrollBar()->isVisible());
    EXPECT_GT(combo->view()->verticalScrollBar()->maximum(), 0);
    combo->hidePopup();
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
}

TEST_F(QtHostTest, MessageBoxShowsPlainTextAndReturnsTheAnswer) {
  struct Case {
    ui::Buttons buttons;
    QMessageBox::StandardButton press;
    int answer;
  };
  // Each case presses a different standard button and expects the matching ui ID back.
  for (const Case& c : {Case{ui::Buttons::kOk, QMessageBox::Ok, ui::IDOK},
                        Case{ui::Buttons::kYesNo, QMessageBox::No, ui::IDNO},
                        Case{ui::Buttons::kYesNoCancel, QMessageBox::Yes, ui::IDYES},
                        Case{ui::Buttons::kOkCancel, QMessageBox::Cancel, ui::IDCANCEL}}) {
    QString seenText, seenTitle;
    Later([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seenText = box->text();
      seenTitle = box->windowTitle();
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      box->button(c.press)->click();
    });
    // The markup in the text must arrive as literal characters, which both the PlainText check and
    // the exact text comparison require.
    int answer = host.ShowMessageBox({"<b>DM-Antalus.ut2</b> is already in the list!", "Olvex",
                                      ui::Icon::kInformation, c.buttons, nullptr});
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seenText, "<b>DM-Antalus.ut2</b> is already in the list!");
    EXPECT_EQ(seenTitle, "Olvex");
  }
}

TEST_F(QtHostTest, FileDialogUsesTheFilterDefaultExtensionAndInitialName) {
  olvex::testing::TempDir folder("olvex-qt-filedialog-");
  olvex::testing::ScopedWorkingDirectory previous;  // declared after: back out, then remove
  // The working folder becomes the temporary folder, so the bare name mylist resolves inside it.
  std::filesystem::current_path(folder.path());

  QStringList filters;
  QString initial;
  Later([&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) initial = name->text();
    // The dialog gets a name with no extension, and the host must add the default txt, giving
    // mylist.txt in the folder.
    dialog->selectFile("mylist");
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, through the base
  });
  ui::FileDialogRequest request;
  request.open = false;
  request.defaultExtension = "txt";
  request.initialName = "customlist";
  request.flags = ui::kOfnHideReadOnly | ui::kOfnOverwritePrompt;
  // The pipe-separated filter with its closing pair of bars is expected to become the single Qt
  // name filter Text File (*.txt).
  request.filter = "Text File (*.txt)|*.txt||";
  std::optional<std::string> path = host.RunFileDialog(request);
  EXPECT_EQ(filters, QStringList{"Text File (*.txt)"});
  EXPECT_EQ(initial, "customlist");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, (folder / "mylist.txt").string());

  // Rejecting the dialog for the same request gives no path.
  Later([&] { qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_FALSE(host.RunFileDialog(request).has_value());
}

TEST_F(QtHostTest, TimersTickUntilKilled) {
  TestDialog dialog(host);
  Later([&] {
    // Timer 7 fires every millisecond and OnTimer kills it after three ticks. The extra
    // processEvents gives any late tick the chance to arrive before the count is checked for
    // exactly 3.
    dialog.SetTimer(7, 1);
    EXPECT_TRUE(WaitFor([&] { return dialog.timerTicks >= 3; }));
    QApplication::processEvents();
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.timerTicks, 3);
}

}  // namespace
