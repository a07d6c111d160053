/*
 * A modal countdown dialog that closes with IDOK when its counter reaches zero, or with IDCANCEL
 * when the countdown button is clicked. Each timer tick lowers the counter, rewrites both labels
 * and sets the timer again under the same id.
 */
#include "run/countdown_dlg.h"

namespace run {

namespace {

constexpr int kTimerId = 1;
constexpr unsigned kFirstTickMs = 650;
constexpr unsigned kTickMs = 1000;

}  // namespace

const ui::DialogTemplate& CCountdownDlg::Template() {
  using ui::ControlKind;
  static const ui::DialogTemplate layout{
      IDD_COUNTDOWN,
      "",
      207,
      49,
      "MS Sans Serif",
      8,
      {
          {IDC_COUNTDOWN_TEXT, ControlKind::kLabel, "Preparing to run benchmark", 8, 8, 191, 8,
           ui::kStyleCentered},
          // No Tab stop: with the focus on it Enter would cancel, and Enter starts the map.
          {IDC_COUNTDOWN_CANCEL, ControlKind::kPushButton, "5 Seconds to &Cancel", 58, 27, 90, 14,
           ui::kStyleNoTabStop},
          {ui::IDOK, ControlKind::kPushButton, "OK", -57, 7, 50, 14, ui::kStyleDefault},
          {ui::IDCANCEL, ControlKind::kPushButton, "Cancel", -57, 24, 50, 14},
      },
      ui::kWsModalFrame | ui::kWsToolWindow | ui::kWsSetForeground};
  return layout;
}

CCountdownDlg::CCountdownDlg(ui::Host& host) : ui::Dialog(host, Template()) {
  On(IDC_COUNTDOWN_CANCEL, ui::Event::kClicked, &CCountdownDlg::OnCancelCountdown);
}

bool CCountdownDlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  // The first tick comes after 650 ms and the rest 1000 ms apart, so six ticks take the counter
  // from 6 to 0 and close the dialog at about 5650 ms.
  SetTimer(kTimerId, kFirstTickMs);
  return true;
}

void CCountdownDlg::OnTimer(int /*timerId*/) {
  if (--m_nCounter == 0) EndDialog(ui::IDOK);
  // The first tick replaces the initial label with the caption and shows "5 Seconds", which
  // matches the button's initial text.
  Item(IDC_COUNTDOWN_TEXT).SetWindowText(m_strCaption);
  Item(IDC_COUNTDOWN_CANCEL).SetWindowText(std::to_string(m_nCounter) + " Seconds to &Cancel");
  SetTimer(kTimerId, kTickMs);
}

}  // namespace run
