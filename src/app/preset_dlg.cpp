#include "app/preset_dlg.h"

#include "app/presets.h"

namespace app {

namespace {

constexpr int kFirstRadioY = 20;
constexpr int kRadioStep = 12;

ui::DialogTemplate MakeTemplate() {
  using ui::ControlKind;
  ui::DialogTemplate layout{IDD_PRESETS, "Olvex Preset Map Lists", 173, 156, "MS Sans Serif", 8};
  layout.controls.push_back(
      {ui::kIdStatic, ControlKind::kGroupBox, "Choose a Preset : ", 7, 7, 159, 118});
  int y = kFirstRadioY;
  for (const Preset& preset : Presets()) {
    // The first radio starts the group; the buttons after the last one end it.
    unsigned style = y == kFirstRadioY ? ui::kStyleGroup : ui::kStyleNone;
    layout.controls.push_back(
        {preset.radioId, ControlKind::kRadioButton, preset.radioText, 14, y, 145, 10, style});
    y += kRadioStep;
  }
  layout.controls.push_back(
      {IDC_PRESET_USE, ControlKind::kPushButton, "&Use", 7, 133, 50, 14, ui::kStyleDefault});
  layout.controls.push_back({IDC_PRESET_ADD, ControlKind::kPushButton, "&Add", 62, 133, 50, 14});
  layout.controls.push_back(
      {IDC_PRESET_CANCEL, ControlKind::kPushButton, "&Cancel", 116, 133, 50, 14});
  // The framework's own OK and Cancel, left of the window where nobody sees them: Enter
  // presses "&Use", Escape and the close box cancel.
  layout.controls.push_back({ui::IDOK, ControlKind::kPushButton, "OK", -57, 7, 50, 14});
  layout.controls.push_back({ui::IDCANCEL, ControlKind::kPushButton, "Cancel", -57, 24, 50, 14});
  return layout;
}

}  // namespace

const ui::DialogTemplate& CPresetDlg::Template() {
  static const ui::DialogTemplate layout = MakeTemplate();
  return layout;
}

CPresetDlg::CPresetDlg(ui::Host& host) : ui::Dialog(host, Template()) {
  for (const Preset& preset : Presets()) {
    const int number = preset.number;
    On(preset.radioId, ui::Event::kClicked, [this, number](int) { m_nPreset = number; });
  }
  On(IDC_PRESET_USE, ui::Event::kClicked, [this](int) { EndDialog(kPresetUse); });
  On(IDC_PRESET_ADD, ui::Event::kClicked, [this](int) { EndDialog(kPresetAdd); });
  On(IDC_PRESET_CANCEL, ui::Event::kClicked, [this](int) { EndDialog(ui::IDCANCEL); });
}

bool CPresetDlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  // Each opening starts at the first preset, its radio checked to match.
  m_nPreset = Presets().front().number;
  Item(Presets().front().radioId).SetCheck(1);
  return true;
}

}  // namespace app
