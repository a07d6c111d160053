/*
 * Wires the main window's controls to their handlers and pairs each settings control with the
 * member that holds its value. Handlers call UpdateData(true) to pull control values into those
 * members before reading them, and UpdateData(false) to push the members back out to the controls.
 * The detail radios enable the custom-ini controls only at the custom level. Choosing zero bots
 * loads the flyby maps into the batch list. ToggleBatchPanel and ResizeForPanel widen or narrow
 * the window around that panel.
 */
#include "app/benchmark_dlg.h"

#include <algorithm>

#include "platform/files.h"
#include "report/about_dlg.h"
#include "ui/ddx.h"
#include "ui/message_box.h"

namespace app {

// The zero-bots rule loads these seven in this order; they are the same maps, in the same order,
// as the UT2003 Flyby preset.
const std::array<const char*, 7> kFlybyMaps = {
    "DM-Antalus.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2",  "CTF-Face3.ut2",
    "DM-Inferno.ut2", "DM-Phobos2.ut2",  "DOM-Suntemple.ut2"};

namespace {

// The template is 526 units wide, so the panel spans 526 - 302 = 224 dialog units, which
// ResizeForPanel converts into pixels.
constexpr int kPanelLeft = 302;  // dialog units: where the batch panel begins
constexpr const char* kZeroBotsMessage =
    "Zero bots are selected; flyby benchmark is enabled.\n\n"
    "Not many maps support automated flyby camera paths.\n"
    "Preset flyby-supported maps will be chosen for you.\n\n"
    "Otherwise, you'll need to manually control the view.";

}  // namespace

CBenchmarkDlg::CBenchmarkDlg(ui::Host& host)
    : ui::Dialog(host, Template()),
      m_progress(Item(IDC_PROGRESS)),
      m_batchList(Item(IDC_BATCH_LIST)) {
  using ui::Event;
  On(IDC_FULLSCREEN, Event::kClicked, &CBenchmarkDlg::OnFullscreen);
  // Every id from IDC_RES_640 through IDC_RES_1600 is treated as a resolution box, so these ids
  // must stay consecutive; DoDataExchange assumes the same for exactly five of them.
  for (int id = IDC_RES_640; id <= IDC_RES_1600; ++id) {
    On(id, Event::kClicked, &CBenchmarkDlg::OnSettingChanged);
  }
  On(IDC_MAP, Event::kSelChange, &CBenchmarkDlg::OnSettingChanged);
  On(IDC_BOTS, Event::kSelChange, &CBenchmarkDlg::OnBotsChanged);
  On(IDC_DETAIL_PERFORMANCE, Event::kClicked, &CBenchmarkDlg::OnDetailPerformance);
  On(IDC_DETAIL_QUALITY, Event::kClicked, &CBenchmarkDlg::OnDetailQuality);
  On(IDC_DETAIL_CURRENT, Event::kClicked, &CBenchmarkDlg::OnDetailCurrent);
  On(IDC_DETAIL_CUSTOM, Event::kClicked, &CBenchmarkDlg::OnDetailCustom);
  On(IDC_BROWSE_INI, Event::kClicked, &CBenchmarkDlg::OnBrowseIni);
  On(IDC_BROWSE_USER_INI, Event::kClicked, &CBenchmarkDlg::OnBrowseUserIni);
  // A path typed into an edit box is kept at once, so that an exchange the other way (after
  // a browse) cannot put back the old text over what the user typed.
  On(IDC_CUSTOM_INI, Event::kEditChange,
     [this](int) { m_strCustomIni = Item(IDC_CUSTOM_INI).GetWindowText(); });
  On(IDC_USER_INI, Event::kEditChange,
     [this](int) { m_strUserIni = Item(IDC_USER_INI).GetWindowText(); });
  On(IDC_BENCHMARK, Event::kClicked, &CBenchmarkDlg::OnBenchmark);
  On(IDC_RESULTS, Event::kClicked, &CBenchmarkDlg::OnResults);
  On(IDC_ABOUT, Event::kClicked, &CBenchmarkDlg::OnAbout);
  On(IDC_EXPAND, Event::kClicked, &CBenchmarkDlg::ToggleBatchPanel);
  On(IDC_VERSION, Event::kSelChange, &CBenchmarkDlg::OnVersionChanged);
  On(IDC_TIMEDEMO, Event::kClicked, &CBenchmarkDlg::OnTimedemo);
  On(IDC_ADD, Event::kClicked, &CBenchmarkDlg::OnAdd);
  On(IDC_REMOVE, Event::kClicked, &CBenchmarkDlg::OnRemove);
  On(IDC_CLEAR, Event::kClicked, &CBenchmarkDlg::OnClear);
  On(IDC_MOVE_UP, Event::kClicked, &CBenchmarkDlg::OnMoveUp);
  On(IDC_MOVE_DOWN, Event::kClicked, &CBenchmarkDlg::OnMoveDown);
  On(IDC_LOAD_LIST, Event::kClicked, &CBenchmarkDlg::OnLoadList);
  On(IDC_SAVE_LIST, Event::kClicked, &CBenchmarkDlg::OnSaveList);
  On(IDC_PRESETS, Event::kClicked, &CBenchmarkDlg::ApplyPreset);
}

void CBenchmarkDlg::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Check(dx, IDC_FULLSCREEN, m_bFullscreen);
  ui::DDX_CBString(dx, IDC_MAP, m_strMap);
  ui::DDX_Radio(dx, IDC_DETAIL_PERFORMANCE, m_nDetailLevel);
  ui::DDX_Text(dx, IDC_CUSTOM_INI, m_strCustomIni);
  ui::DDX_CBString(dx, IDC_BOTS, m_strBots);
  for (int i = 0; i < 5; ++i) ui::DDX_Check(dx, IDC_RES_640 + i, m_abResolution[i]);
  ui::DDX_Text(dx, IDC_USER_INI, m_strUserIni);
  ui::DDX_Check(dx, IDC_TIMEDEMO, m_bTimedemo);
}

// The low four bits of the system command are masked off before comparing, so the About entry that
// OnInitDialog appends to the system menu is recognised whatever those bits hold.
void CBenchmarkDlg::OnSysCommand(int command) {
  if ((command & 0xFFF0) == IDM_ABOUTBOX) {
    OnAbout();
  } else {
    ui::Dialog::OnSysCommand(command);
  }
}

void CBenchmarkDlg::OnPaint() {
  // Worked example: a window 40 pixels wide with a 32-pixel icon gives x = (40 - 32 + 1) / 2 = 4.
  if (!host().IsIconic(*this)) return;  // the Host paints the controls
  ui::Rect client = GetWindowRect();
  int icon = host().IconSize();
  host().DrawIcon(*this, (client.Width() - icon + 1) / 2, (client.Height() - icon + 1) / 2,
                  m_hIcon);
}

void CBenchmarkDlg::OnFullscreen() { m_bFullscreen = m_bFullscreen ? 0 : 1; }

void CBenchmarkDlg::OnSettingChanged() { UpdateData(true); }

void CBenchmarkDlg::OnBotsChanged() {
  UpdateData(true);
  // Only the exact text "0" triggers the flyby setup; any other count just keeps the value that
  // was read.
  if (m_strBots != "0") return;
  ui::AfxMessageBox(host(), kZeroBotsMessage, ui::Buttons::kOk, ui::Icon::kInformation);
  if (!m_bExpanded) ToggleBatchPanel();
  m_batchList.ResetContent();
  for (const char* map : kFlybyMaps) m_batchList.AddString(map);
  // This is set after ToggleBatchPanel, which would otherwise leave the test type at "Custom".
  m_strTestType = "UT2003 Flyby";
}

void CBenchmarkDlg::EnableCustomIni(bool enable) {
  for (int id : {IDC_CUSTOM_INI, IDC_BROWSE_INI, IDC_USER_INI, IDC_BROWSE_USER_INI}) {
    Item(id).EnableWindow(enable);
  }
}

// The values 0 to 3 follow the order of the radios from IDC_DETAIL_PERFORMANCE, which is the index
// DDX_Radio exchanges.
void CBenchmarkDlg::OnDetailPerformance() {
  m_nDetailLevel = 0;
  EnableCustomIni(false);
}

void CBenchmarkDlg::OnDetailQuality() {
  m_nDetailLevel = 1;
  EnableCustomIni(false);
}

void CBenchmarkDlg::OnDetailCurrent() {
  m_nDetailLevel = 2;
  EnableCustomIni(false);
}

void CBenchmarkDlg::OnDetailCustom() {
  m_nDetailLevel = 3;
  EnableCustomIni(true);
}

void CBenchmarkDlg::BrowseIni(const char* filter, std::string& member) {
  ui::FileDialogRequest request;
  request.open = true;
  request.flags = ui::kOfnHideReadOnly | ui::kOfnPathMustExist;
  request.filter = filter;
  request.owner = this;
  if (std::optional<std::string> path = host().RunFileDialog(request)) member = *path;
  // This runs even when the file dialog was cancelled and the member kept its text. It pushes
  // every member to its control, which is why typed paths are stored as soon as they change.
  UpdateData(false);
  // The file dialog may have moved the working directory; relative names need it back.
  platform::ChangeDirectory(m_strInstallFolder);
}

void CBenchmarkDlg::OnBrowseIni() {
  BrowseIni("UT2004 Initialization file (*.ini)|*.ini||", m_strCustomIni);
}

void CBenchmarkDlg::OnBrowseUserIni() {
  BrowseIni("User Initialization file (*.ini)|*.ini||", m_strUserIni);
}

void CBenchmarkDlg::ResizeForPanel(bool show) {
  // The panel is everything right of the ">" button, in pixels of this window's font.
  int width = MapDialogRect({kPanelLeft, 0, Template().cx, 0}).Width();
  // An odd width puts the extra pixel on the right: 337 gives 168 to the left and 169 to the
  // right.
  int left = width / 2, right = width - width / 2;
  ui::Rect rect = GetWindowRect();
  if (show) {
    m_rectBeforePanel = rect;
    rect.left -= left;
    rect.right += right;
    // Moved left as far as the screen's right edge needs; a window wider than the screen
    // shows its left part, where the settings are.
    ui::Rect area = host().GetWorkArea(*this);
    // Example: a widened right edge at 1100 in a work area ending at 1024 gives a shift of 76. If
    // that shift would carry the left edge past the area's left edge, it is cut so the left edge
    // lands exactly on it.
    int shift = std::max(0, rect.right - area.right);
    if (rect.left - shift < area.left) shift = rect.left - area.left;
    rect.left -= shift;
    rect.right -= shift;
    m_rectWithPanel = rect;
  } else if (m_rectBeforePanel && rect == m_rectWithPanel) {
    // Not moved while wide: back in place, so that toggling does not make it drift.
    rect = *m_rectBeforePanel;
  } else {
    rect.left += left;
    rect.right -= right;
  }
  // The saved position is dropped after every narrowing. The first narrowing, called from
  // OnInitDialog with nothing saved, therefore takes the centre path and shrinks the full template
  // width down to the collapsed one.
  if (!show) m_rectBeforePanel.reset();
  MoveWindow(rect);
}

// Collapsing empties the batch list, so a hidden panel never holds maps. In both directions the
// test type falls back to "Custom", so a caller that sets another type must do so afterwards.
void CBenchmarkDlg::ToggleBatchPanel() {
  if (m_bExpanded) {
    ResizeForPanel(false);
    Item(IDC_EXPAND).SetWindowText(">");
    m_batchList.ResetContent();
  } else {
    ResizeForPanel(true);
    Item(IDC_EXPAND).SetWindowText("<");
  }
  m_bExpanded = !m_bExpanded;
  m_strTestType = "Custom";
}

void CBenchmarkDlg::OnAbout() { report::CAboutDlg(host()).DoModal(); }

}  // namespace app
