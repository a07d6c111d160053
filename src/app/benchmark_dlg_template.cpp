// Layout of the main window. Everything from x = 302 on is the batch panel, right of the
// tall ">" button; the window opens collapsed so that the panel is hidden.
#include "app/benchmark_dlg.h"

namespace app {

using ui::ControlKind;

// Built on the first call and shared by every CBenchmarkDlg: the constructor passes it to
// ui::Dialog, and ResizeForPanel reads its width. Sizes and positions are in dialog units, so they
// scale with the font named below.
const ui::DialogTemplate& CBenchmarkDlg::Template() {
  // Each control entry gives its id, kind, text, x, y, width and height, then an optional style
  // and list items; an '&' marks the next letter as the access key, and '&&' shows a plain
  // ampersand. The bots list runs from "16" downward, so index 4 is "12", which is both the entry
  // OnInitDialog selects and the starting value of m_strBots. The map list is sorted, so index 0
  // is the first name alphabetically. kStyleGroup on IDC_DETAIL_PERFORMANCE opens the radio group
  // that DDX_Radio counts from, and kStyleGroup on IDC_CUSTOM_INI closes it.
  static const ui::DialogTemplate layout{
      IDD_OLVEX_DIALOG,
      "Olvex  v2.0.0 (Unreal\xC2\xAE Tournament 200x Benchmark)",
      526,
      204,
      "MS Sans Serif",
      8,
      {
          {ui::kIdStatic, ControlKind::kPicture, "137", 7, 7, 277, 57},
          {IDC_PROGRESS, ControlKind::kProgressBar, "", 7, 67, 277, 8},
          {IDC_GROUP_VERSION, ControlKind::kGroupBox, "UT200x Version", 7, 76, 85, 43},
          {IDC_VERSION, ControlKind::kDropDownList, "", 14, 88, 72, 60, ui::kStyleVScroll},
          {IDC_FULLSCREEN, ControlKind::kCheckBox, "Run &Fullscreen", 14, 105, 63, 10},
          {IDC_GROUP_RESOLUTION, ControlKind::kGroupBox, "Benchmark Resolution", 7, 119, 85, 79},
          {1049, ControlKind::kCheckBox, "640x&480", 14, 131, 60, 10},
          {1050, ControlKind::kCheckBox, "800x&600", 14, 143, 60, 10},
          {1051, ControlKind::kCheckBox, "1024x&768", 14, 155, 60, 10},
          {1052, ControlKind::kCheckBox, "1280x&1024", 14, 167, 60, 10},
          {1053, ControlKind::kCheckBox, "1600x1&200", 14, 179, 60, 10},
          {IDC_GROUP_OPTIONS, ControlKind::kGroupBox, "Behchmark Options", 96, 76, 189, 43},
          {ui::kIdStatic, ControlKind::kLabel, "B&ots :", 102, 87, 30, 8},
          {IDC_BOTS,
           ControlKind::kDropDownList,
           "",
           102,
           100,
           35,
           150,
           ui::kStyleVScroll,
           {"16", "15", "14", "13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "0"}},
          {ui::kIdStatic, ControlKind::kLabel, "Choose a &Map :", 142, 88, 80, 8},
          {IDC_MAP, ControlKind::kDropDownList, "", 142, 100, 137, 150,
           ui::kStyleSorted | ui::kStyleVScroll},
          {IDC_GROUP_DETAIL, ControlKind::kGroupBox, "Detail Level", 96, 119, 129, 79},
          {IDC_DETAIL_PERFORMANCE, ControlKind::kRadioButton, "High &Performance", 103, 131, 110,
           10, ui::kStyleGroup},
          {IDC_DETAIL_QUALITY, ControlKind::kRadioButton, "High Image &Quality", 103, 143, 110, 10},
          {IDC_DETAIL_CURRENT, ControlKind::kRadioButton, "&Current Settings", 103, 154, 110, 10},
          {IDC_DETAIL_CUSTOM, ControlKind::kRadioButton, "Custom &Ini File && User Ini File :", 103,
           166, 118, 10},
          {IDC_CUSTOM_INI, ControlKind::kEdit, "", 102, 179, 38, 12, ui::kStyleGroup},
          {IDC_BROWSE_INI, ControlKind::kPushButton, "..", 143, 179, 14, 12},
          {IDC_USER_INI, ControlKind::kEdit, "", 163, 179, 38, 12},
          {IDC_BROWSE_USER_INI, ControlKind::kPushButton, "..", 204, 179, 14, 12},
          {IDC_BENCHMARK, ControlKind::kPushButton, "&Benchmark!", 231, 126, 50, 14,
           ui::kStyleDefault},
          {IDC_RESULTS, ControlKind::kPushButton, "&Results", 231, 144, 50, 14},
          {IDC_ABOUT, ControlKind::kPushButton, "&About", 231, 162, 50, 14},
          {ui::IDCANCEL, ControlKind::kPushButton, "&Quit", 231, 180, 50, 14},
          {IDC_EXPAND, ControlKind::kPushButton, ">", 289, 7, 6, 190},
          {IDC_PRESETS, ControlKind::kPushButton, "Preset &Tests", 302, 18, 50, 14},
          {IDC_MOVE_UP, ControlKind::kPushButton, "Move &Up", 302, 54, 50, 14},
          {IDC_MOVE_DOWN, ControlKind::kPushButton, "Move Do&wn", 302, 72, 50, 14},
          {IDC_ADD, ControlKind::kPushButton, "A&dd", 302, 90, 50, 14},
          {IDC_REMOVE, ControlKind::kPushButton, "Remo&ve", 302, 108, 50, 14},
          {IDC_CLEAR, ControlKind::kPushButton, "Clear List", 302, 144, 50, 14},
          {IDC_LOAD_LIST, ControlKind::kPushButton, "&Load List...", 302, 162, 50, 14},
          {IDC_SAVE_LIST, ControlKind::kPushButton, "&Save List...", 302, 180, 50, 14},
          {ui::kIdStatic, ControlKind::kLabel, "Batch Benchmark :", 359, 7, 80, 8},
          {IDC_BATCH_LIST, ControlKind::kListBox, "", 359, 18, 159, 178,
           ui::kStyleNotify | ui::kStyleVScroll},
          {IDC_TIMEDEMO, ControlKind::kCheckBox, "Timedemo", 231, 86, 49, 10},
      },
      // It paints its icon while minimised, so it can be.
      ui::kWsCaption | ui::kWsSysMenu | ui::kWsModalFrame | ui::kWsMinimizeBox};
  // A function-local static is initialised only once, even if first calls happen concurrently, so
  // every caller gets the same object and later calls just return it.
  return layout;
}

}  // namespace app
