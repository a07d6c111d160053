// Dialog templates: the layout of a window as data, in dialog units, as the resource
// compiler would hold it. Each window's template lives beside the window that owns it.
#pragma once

#include <string>
#include <vector>

namespace ui {

// Control ids the framework itself knows.
inline constexpr int kIdStatic = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

enum class ControlKind {
  kPicture,  // text is the image resource number, e.g. "137"
  kProgressBar,
  kGroupBox,
  kLabel,
  kCheckBox,
  kRadioButton,
  kPushButton,
  kDropDownList,  // a combo box whose text is always one of its items
  kEdit,
  kListBox,
  kReportList,  // a list view in report mode: columns with headings, rows of cells
  kBrowser,     // an embedded web view; the Host shows the address navigated to
};

// Style flags of a control.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleGroup = 1u << 0,          // starts a group (the first radio button of a radio group)
  kStyleSorted = 1u << 1,         // list keeps its items sorted
  kStyleDefault = 1u << 2,        // the default push button (Enter)
  kStyleNotify = 1u << 3,         // list box reports selection changes and double clicks
  kStyleVScroll = 1u << 4,        // vertical scroll bar
  kStyleDisabled = 1u << 5,       // starts disabled
  kStyleHidden = 1u << 6,         // starts hidden
  kStyleMultiSelect = 1u << 7,    // report list: several rows may be selected
  kStyleShowSelAlways = 1u << 8,  // report list: the selection shows without the focus
  kStyleCentered = 1u << 9,       // label: text centred
  kStyleNoTabStop = 1u << 10,     // never takes the keyboard focus (mnemonics and clicks work)
  kStyleReadOnly = 1u << 11,      // edit: shows its text, the user cannot change it
};

// Window styles of a dialog.
enum WindowStyle : unsigned {
  kWsCaption = 1u << 0,        // a title bar
  kWsSysMenu = 1u << 1,        // the system menu and the close box (with a title bar)
  kWsModalFrame = 1u << 2,     // the thick frame of a modal window
  kWsToolWindow = 1u << 3,     // no task-bar button
  kWsSetForeground = 1u << 4,  // brought to the front when shown
  kWsMinimizeBox = 1u << 5,    // a minimise box (with a title bar)
};

struct ControlTemplate {
  int id = kIdStatic;
  ControlKind kind = ControlKind::kLabel;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units; cx/cy 0 means "size to the text"
  unsigned style = kStyleNone;
  std::vector<std::string> items = {};  // initial items of a list; templates may leave it out
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  int cx = 0, cy = 0;  // client area, dialog units
  std::string fontName = "MS Sans Serif";
  int fontPoints = 8;
  std::vector<ControlTemplate> controls;  // in tab order
  unsigned style = kWsCaption | kWsSysMenu | kWsModalFrame;
};

}  // namespace ui
