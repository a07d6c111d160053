// The preset chooser: eight radio buttons, one per preset map list; "&Use" replaces the batch
// list with the chosen one, "&Add" appends it, "&Cancel" changes nothing.
#pragma once

#include "ui/dialog.h"

namespace app {

inline constexpr int IDD_PRESETS = 134;
inline constexpr int IDC_PRESET_USE = 1058;
inline constexpr int IDC_PRESET_CANCEL = 1059;
inline constexpr int IDC_PRESET_UT2003_BOTMATCH = 1060;
inline constexpr int IDC_PRESET_UT2004_DEMO = 1061;
inline constexpr int IDC_PRESET_OLVEX_2003 = 1062;
inline constexpr int IDC_PRESET_UT2003_FLYBY = 1063;
inline constexpr int IDC_PRESET_ADD = 1064;
inline constexpr int IDC_PRESET_DE_BONUS = 1065;
inline constexpr int IDC_PRESET_UT2003_DEMO = 1066;
inline constexpr int IDC_PRESET_OLVEX_2004 = 1067;
inline constexpr int IDC_PRESET_EPIC_BONUS = 1072;

// What the chooser ends with besides the framework's IDOK (1) and IDCANCEL (2).
inline constexpr int kPresetUse = 99;
inline constexpr int kPresetAdd = 98;

class CPresetDlg : public ui::Dialog {
 public:
  explicit CPresetDlg(ui::Host& host);
  static const ui::DialogTemplate& Template();

  // The chosen preset's number (Preset::number), not its position in the chooser.
  int m_nPreset = 0;

 protected:
  bool OnInitDialog() override;
};

}  // namespace app
