#include "report/browser_dlg.h"

#include "platform/files.h"
#include "platform/text_file.h"

namespace report {

const char* PlaceholderPage() {
  return "<html>\n<head>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"olvex/olvexs.css\" />\n"
         "</head>\n<body>\n\n<div id=\"headbg\"></div>\n<div id=\"header\"></div>\n"
         "<div id=\"banner\"></div>\n<div id=\"neck\">Olvex 2004 Temporary File\n\n</div>\n"
         "<div id=\"content\">\n<table class=\"info\" cellspacing=\"0\"><tr>\n"
         "<td class=\"ul\"></td>\n<td class=\"uc\"></td>\n<td class=\"ur\"></td>\n"
         "</tr><tr><td class=\"ml\"></td><td class=\"mc\">\n\n"
         "This is a Olvex temporary file. This file is now safe to delete. If you were expecting "
         "to find Olvex results, please click the \"View Graphs / Submit\" button again.\n\n"
         "</td><td class=\"mr\"></td></tr><tr><td class=\"ll\"></td><td class=\"lc\"></td>"
         "<td class=\"lr\"></td></tr></table>\n\n</div>\n</body>\n</html>";
}

const ui::DialogTemplate& CBrowserDlg::Template() {
  static const ui::DialogTemplate layout{
      IDD_BROWSER,
      "Olvexs",
      475,
      301,
      "MS Sans Serif",
      8,
      {{IDC_BROWSER, ui::ControlKind::kBrowser, "", 7, 7, 459, 287}},
      ui::kWsCaption | ui::kWsSysMenu | ui::kWsModalFrame};
  return layout;
}

CBrowserDlg::CBrowserDlg(ui::Host& host) : ui::Dialog(host, Template()) {}

bool CBrowserDlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  // The working directory keeps its own separators; the file name follows a slash.
  std::string url = "file://" + platform::CurrentDirectory() + "/" + kTempPageName;
  host().Navigate(*this, IDC_BROWSER, url);
  // Failures are not reported: the page then stays, or the view shows what the file holds.
  platform::WriteTextFile(kTempPageName, PlaceholderPage());
  return true;
}

}  // namespace report
