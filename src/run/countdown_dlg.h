// The small window shown before every map: it counts down about five and a half seconds so
// the user can let go of mouse and keyboard, and offers to skip the map.
#pragma once

#include <string>

#include "ui/dialog.h"

namespace run {

inline constexpr int IDD_COUNTDOWN = 133;
inline constexpr int IDC_COUNTDOWN_CANCEL = 1051;
inline constexpr int IDC_COUNTDOWN_TEXT = 1053;

class CCountdownDlg : public ui::Dialog {
 public:
  explicit CCountdownDlg(ui::Host& host);
  static const ui::DialogTemplate& Template();

  // Appended to "Preparing ": the static text shows it from the first tick on.
  void AppendCaption(const std::string& text) { m_strCaption += text; }

  int m_nCounter = 6;
  std::string m_strCaption = "Preparing ";

 protected:
  bool OnInitDialog() override;
  void OnTimer(int timerId) override;

 private:
  void OnCancelCountdown() { EndDialog(ui::IDCANCEL); }
};

}  // namespace run
