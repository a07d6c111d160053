/*
 * Builds and drives the About window. The constructor binds the four page and link buttons and
 * writes the About page at once. OnInitDialog points the browser control at the page file in the
 * working directory, and each later page button rewrites that same file and reloads it. The System
 * Info text is also kept in m_strText, which the data exchange copies into the hidden read-only
 * edit. The two link buttons leave the page alone and only hand an address to the platform.
 */
#include "report/about_dlg.h"

#include "platform/files.h"
#include "platform/open_address.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "report/about_pages.h"
#include "report/online.h"
#include "ui/ddx.h"

namespace report {

const ui::DialogTemplate& CAboutDlg::Template() {
  using ui::ControlKind;
  // Built once on the first call and shared by every instance; the hidden edit is never shown and
  // takes part only in the data exchange.
  static const ui::DialogTemplate layout{
      IDD_ABOUTBOX,
      "About Olvex  v2.0.0",
      291,
      182,
      "MS Sans Serif",
      8,
      {
          {IDC_ABOUT_BROWSER, ControlKind::kBrowser, "", 7, 7, 276, 151},
          {IDC_ABOUT_TEXT, ControlKind::kEdit, "", 7, 146, 6, 12,
           ui::kStyleReadOnly | ui::kStyleHidden},
          {IDC_ABOUT_ABOUT, ControlKind::kPushButton, "&About", 7, 163, 52, 14},
          {IDC_ABOUT_SYSINFO, ControlKind::kPushButton, "System &Info", 63, 163, 52, 14},
          {IDC_ABOUT_ONLINE, ControlKind::kPushButton, "Olvex &Online", 119, 163, 52, 14},
          {IDC_ABOUT_MODS, ControlKind::kPushButton, "Unreal &Mods", 176, 163, 52, 14},
          {ui::IDOK, ControlKind::kPushButton, "&Close", 231, 163, 52, 14, ui::kStyleDefault},
      },
      // No system menu, so no close box: "&Close" or Escape closes it.
      ui::kWsCaption | ui::kWsToolWindow | ui::kWsModalFrame};
  return layout;
}

CAboutDlg::CAboutDlg(ui::Host& host, SystemProbe probe)
    : ui::Dialog(host, Template()), probe_(std::move(probe)) {
  On(IDC_ABOUT_ABOUT, ui::Event::kClicked, &CAboutDlg::OnAbout);
  On(IDC_ABOUT_SYSINFO, ui::Event::kClicked, &CAboutDlg::OnSystemInfo);
  On(IDC_ABOUT_ONLINE, ui::Event::kClicked, &CAboutDlg::OnOnline);
  On(IDC_ABOUT_MODS, ui::Event::kClicked, &CAboutDlg::OnMods);
  // m_strPagePath is still empty here, so this only writes the file, and OnInitDialog shows it
  // later.
  OnAbout();
}

void CAboutDlg::DoDataExchange(ui::DataExchange& dx) {
  ui::Dialog::DoDataExchange(dx);
  ui::DDX_Text(dx, IDC_ABOUT_TEXT, m_strText);
}

bool CAboutDlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  std::string folder = platform::CurrentDirectory();
  platform::ChangeDirectory(folder);
  // This is the same name ShowPage writes relative to the working directory, so later rewrites
  // land in the file shown here.
  m_strPagePath = platform::FormatPath("%s\\OXHLP_HTM", {folder});
  host().Navigate(*this, IDC_ABOUT_BROWSER, m_strPagePath);
  return true;
}

void CAboutDlg::ShowPage(const std::string& page) {
  platform::WriteTextFile(kHelpPageName, page);
  // At construction there is no view yet: the window shows the page once it opens.
  if (!m_strPagePath.empty()) host().Navigate(*this, IDC_ABOUT_BROWSER, m_strPagePath);
}

void CAboutDlg::OnAbout() { ShowPage(AboutPage(OnlineHost())); }

void CAboutDlg::OnSystemInfo() {
  platform::SystemInfo info = probe_ ? probe_() : platform::SystemInfo{};
  m_strText = SystemInfoText(info);
  UpdateData(false);  // the hidden edit holds the text too
  ShowPage(SystemInfoPage(m_strText));
}

// Neither changes the page; a browser that cannot be started is not reported.
void CAboutDlg::OnOnline() { platform::OpenAddress(OnlineLoginAddress(OnlineHost())); }

void CAboutDlg::OnMods() { platform::OpenAddress(kModsAddress); }

}  // namespace report
