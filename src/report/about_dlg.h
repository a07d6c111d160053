// The About window: a web view showing OXHLP_HTM, which its buttons rewrite as the About
// page or the System Info page, and two buttons that open the results service's login page
// and a mods web site in the user's own browser.
#pragma once

#include <functional>
#include <string>

#include "platform/system_info.h"
#include "ui/dialog.h"

namespace report {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_BROWSER = 1079;
inline constexpr int IDC_ABOUT_TEXT = 1064;
inline constexpr int IDC_ABOUT_ABOUT = 1075;
inline constexpr int IDC_ABOUT_SYSINFO = 1077;
inline constexpr int IDC_ABOUT_ONLINE = 1076;
inline constexpr int IDC_ABOUT_MODS = 1074;

class CAboutDlg : public ui::Dialog {
 public:
  using SystemProbe = std::function<platform::SystemInfo()>;

  // Writes the About page at once, so it is on disk before the window opens. `probe`
  // describes the machine for "System &Info" (tests give a fixed one).
  explicit CAboutDlg(ui::Host& host, SystemProbe probe = platform::ProbeSystem);
  static const ui::DialogTemplate& Template();

  void OnAbout();
  void OnSystemInfo();
  void OnOnline();
  void OnMods();

  std::string m_strPagePath;  // the page file the view shows; empty until initialised
  std::string m_strText;      // the System Info text, exchanged with the hidden edit

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;

 private:
  // Writes the whole page into OXHLP_HTM (silently nothing when it cannot), then shows it.
  void ShowPage(const std::string& page);

  SystemProbe probe_;
};

}  // namespace report
