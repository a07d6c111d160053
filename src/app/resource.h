// Resource numbers of the main window: template, icon, pictures, strings and control ids.
#pragma once

namespace app {

// Template number of the main window, with whose controls every IDC_ value below is used.
inline constexpr int IDD_OLVEX_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;  // the application icon
inline constexpr int IDB_BANNER = 137;
// Windows keeps the four low bits of a system-menu command for itself, so this id stays a multiple
// of 16.
inline constexpr int IDM_ABOUTBOX = 0x0010;  // system-menu command of the About entry
// A text rather than a number; the & makes the letter after it the menu entry's mnemonic.
inline constexpr const char* IDS_ABOUTBOX = "&About Olvex...";

inline constexpr int IDC_BENCHMARK = 3;  // "&Benchmark!", the default button
inline constexpr int IDC_ABOUT = 4;
inline constexpr int IDC_RESULTS = 5;
inline constexpr int IDC_FULLSCREEN = 1008;
// The map selector, which the timedemo box refills with demo recordings instead of maps.
inline constexpr int IDC_MAP = 1013;
inline constexpr int IDC_DETAIL_PERFORMANCE = 1014;
inline constexpr int IDC_DETAIL_QUALITY = 1015;
inline constexpr int IDC_DETAIL_CURRENT = 1016;
inline constexpr int IDC_GROUP_VERSION = 1017;
inline constexpr int IDC_GROUP_OPTIONS = 1018;
inline constexpr int IDC_GROUP_RESOLUTION = 1019;
inline constexpr int IDC_GROUP_DETAIL = 1020;
inline constexpr int IDC_DETAIL_CUSTOM = 1021;
inline constexpr int IDC_CUSTOM_INI = 1023;
inline constexpr int IDC_BROWSE_INI = 1024;
inline constexpr int IDC_USER_INI = 1025;
inline constexpr int IDC_BROWSE_USER_INI = 1026;
inline constexpr int IDC_BOTS = 1036;
inline constexpr int IDC_EXPAND = 1037;
inline constexpr int IDC_BATCH_LIST = 1038;
inline constexpr int IDC_ADD = 1039;
inline constexpr int IDC_REMOVE = 1040;
inline constexpr int IDC_CLEAR = 1041;
inline constexpr int IDC_PRESETS = 1042;
// Only the two ends are named; the three boxes between them have the ids 1050 to 1052.
inline constexpr int IDC_RES_640 = 1049;  // 1049..1053: 640x480 .. 1600x1200
inline constexpr int IDC_RES_1600 = 1053;
inline constexpr int IDC_PROGRESS = 1066;
inline constexpr int IDC_MOVE_UP = 1067;
inline constexpr int IDC_MOVE_DOWN = 1068;
inline constexpr int IDC_LOAD_LIST = 1069;
inline constexpr int IDC_SAVE_LIST = 1070;
// The game selector, whose index picks both the game folder and its build.
inline constexpr int IDC_VERSION = 1076;
inline constexpr int IDC_TIMEDEMO = 1080;

}  // namespace app
