// The browser window: shows the page the results window has just written into OXTMP_HTM,
// then replaces the file's content with a placeholder so the results do not stay on disk.
#pragma once

#include <string>

#include "ui/dialog.h"

namespace report {

inline constexpr int IDD_BROWSER = 138;
inline constexpr int IDC_BROWSER = 1075;
inline constexpr const char* kTempPageName = "OXTMP_HTM";

// The placeholder page left in OXTMP_HTM.
std::string PlaceholderPage();

class CBrowserDlg : public ui::Dialog {
 public:
  explicit CBrowserDlg(ui::Host& host);
  static const ui::DialogTemplate& Template();

 protected:
  // Shows the page (the Host waits until the view has taken it in), then writes the
  // placeholder over it.
  bool OnInitDialog() override;
};

}  // namespace report
