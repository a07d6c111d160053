#include "report/browser_dlg.h"

#include "platform/files.h"
#include "platform/text_file.h"
#include "report/page_parts.h"

namespace report {

std::string PlaceholderPage() {
  // The skeleton without a title block and without a foot.
  return parts::HeadAndNeck("Olvex 2004 Temporary File\n\n") + "</div>\n<div id=\"content\">\n" +
         std::string(parts::kFrameOpening) +
         "\nThis is a Olvex temporary file. This file is now safe to delete. If you were "
         "expecting to find Olvex results, please click the \"View Graphs / Submit\" button "
         "again.\n\n" +
         std::string(parts::kFrameClosing) + "</div>\n</body>\n</html>";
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
