// The Qt Host's report list, window styles and the busy wait while a game runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "platform/process.h"
#include "qt/dialog_window.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"

namespace {

using olvex::testing::App;
using olvex::testing::Later;
using ui::ControlKind;

// The report list allows several rows to be selected and keeps its selection shown; the view is
// expected in extended selection mode. The & in &Press gives button 21 the Alt+P mnemonic used in
// the busy-wait test.
const ui::DialogTemplate& ListTemplate() {
  static const ui::DialogTemplate layout{
      300,
      "List Window",
      300,
      140,
      "MS Sans Serif",
      8,
      {
          {20, ControlKind::kReportList, "", 5, 5, 290, 100,
           ui::kStyleMultiSelect | ui::kStyleShowSelAlways},
          {21, ControlKind::kPushButton, "&Press", 5, 110, 50, 14},
          {ui::IDOK, ControlKind::kPushButton, "OK", -57, 7, 50, 14, ui::kStyleDefault},
          {ui::IDCANCEL, ControlKind::kPushButton, "Cancel", -57, 24, 50, 14},
      }};
  return layout;
}

// An untitled window with the modal-frame, tool-window and set-foreground styles, expected to come
// out frameless and as a Qt tool window.
const ui::DialogTemplate& PopupTemplate() {
  static const ui::DialogTemplate layout{
      301,
      "",
      100,
      40,
      "MS Sans Serif",
      8,
      {{ui::IDCANCEL, ControlKind::kPushButton, "Cancel", 5, 5, 50, 14}},
      ui::kWsModalFrame | ui::kWsToolWindow | ui::kWsSetForeground};
  return layout;
}

class ListDialog : public ui::Dialog {
 public:
  explicit ListDialog(ui::Host& host) : ui::Dialog(host, ListTemplate()) {
    // Column clicks arrive with the column index and are collected in order.
    On(20, ui::Event::kColumnClick, [this](int column) { clickedColumns.push_back(column); });
    On(21, ui::Event::kClicked, [this](int) { ++presses; });
  }
  std::vector<int> clickedColumns;
  int presses = 0;

 protected:
  bool OnInitDialog() override {
    ui::Dialog::OnInitDialog();
    ui::Control& list = Item(20);
    // The sorted style is added before any row goes in, so the three rows come out ordered by
    // their first column: CTF-C, DM-A, DM-B.
    list.ModifyStyle(0, ui::kStyleSorted);
    list.InsertColumn(-1, {"Map", 142, ui::Align::kLeft});
    list.InsertColumn(-1, {"Score", 72, ui::Align::kCenter});
    // A column of width 0 still exists in the model but takes no space.
    list.InsertColumn(-1, {"Build", 0, ui::Align::kCenter});
    list.InsertRows({{"DM-B", "2", "3369"}, {"DM-A", "1", "3369"}, {"CTF-C", "3", "3369"}});
    return true;
  }
};

class QtReportListTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  qtui::QtHost host;
};

TEST_F(QtReportListTest, ShowsRowsColumnsAndSelectionBothWays) {
  ListDialog dialog(host);
  Later([&] {
    auto* view = qobject_cast<QTreeView*>(host.WidgetFor(dialog, 20));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Score");
    EXPECT_EQ(model->index(0, 0).data().toString(), "CTF-C");
    // After sorting, row 2 is DM-B, whose score is 2.
    EXPECT_EQ(model->index(2, 1).data().toString(), "2");
    EXPECT_EQ(view->header()->sectionSize(0), 142);
    EXPECT_EQ(view->header()->sectionSize(2), 0);  // present, not visible
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Header clicks reach the window.
    emit view->header()->sectionClicked(1);
    EXPECT_EQ(dialog.clickedColumns, std::vector<int>{1});

    // The user selects two rows; the control knows.
    view->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 2)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(dialog.Item(20).GetSelectedRows(), (std::vector<int>{0, 1}));

    // The logic reorders and selects; the view follows.
    dialog.Item(20).SetItemSelected(0, false);
    // The comparator calls every pair equal, and the rows are expected to keep their order.
    // AS-First is expected at row 0, ahead of CTF-C, so DM-A, the one row still selected, moves
    // from row 1 to row 2.
    dialog.Item(20).SortItems([](std::intptr_t, std::intptr_t) { return 0; });
    dialog.Item(20).InsertItem(-1, "AS-First");
    static_cast<qtui::DialogWindow*>(host.WindowFor(dialog))->Flush();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(0, 0).data().toString(), "AS-First");
    QModelIndexList selected = view->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 2);  // DM-A moved down one with the new first row
    dialog.EndDialog(ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
}

TEST_F(QtReportListTest, APopupStyleHasNoTitleBarAndNoTaskBarButton) {
  ui::Dialog popup(host, PopupTemplate());
  Later([&] {
    QDialog* window = host.WindowFor(popup);
    ASSERT_NE(window, nullptr);
    Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    // Masking with WindowType_Mask compares only the window type and leaves hint flags such as
    // frameless out of the comparison.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    popup.EndDialog(ui::IDCANCEL);
  });
  popup.DoModal();
}

TEST_F(QtReportListTest, BusyWaitKeepsTheLoopRunningAndSwallowsInput) {
  ListDialog dialog(host);
  int ticks = 0;
  bool waited = false;
  Later([&] {
    QTimer tick;
    // The tick timer and the key events below run through the same event loop that the wait must
    // keep running. Over about 300 ms at 10 ms a tick, 5 ticks is a low bar.
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    // A key press and a click arrive while the game runs: neither may do anything.
    auto* button = static_cast<QPushButton*>(host.WidgetFor(dialog, 21));
    QTimer::singleShot(20, [&] {
      // Alt+P is the button's mnemonic, and a Space press and release click a focused push button.
      // These are sent straight to the button 20 ms into the wait, and none of them may raise
      // presses.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, "p");
      QApplication::sendEvent(button, &press);
      QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
      QApplication::sendEvent(button, &space);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
      QApplication::sendEvent(button, &release);
    });
    // The child process sleeps 0.3 s, so the wait must last at least about 250 ms and end well
    // within 3 s.
    std::unique_ptr<platform::Process> game = platform::Process::Start("/bin/sleep", {"0.3"});
    ASSERT_NE(game, nullptr);
    QElapsedTimer clock;
    clock.start();
    host.WaitWhileBusy(game->waitHandle(), [&] { return game->HasEnded(); });
    waited = true;
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 3000);
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
  EXPECT_TRUE(waited);
  EXPECT_GE(ticks, 5);  // the event loop ran (and painted) during the wait
  EXPECT_EQ(dialog.presses, 0);
}

}  // namespace
