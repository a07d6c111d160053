// The keyboard as a Windows dialog answers it, where Qt's widgets differ: Alt with a key that
// no mnemonic takes types nothing, and radio groups are single Tab stops that the arrow keys
// move within.
#pragma once

#include <QObject>

namespace ui {
class Control;
}

namespace qtui {

class DialogWindow;

// Installed on the application: Alt with a printable key reaches a widget only when no
// mnemonic took it (shortcuts are matched before a key is delivered), so whatever reaches
// this is eaten instead of typed into an edit box or searched for in a list. AltGr types.
class AltKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The radio groups of one window. Each run of radio buttons that starts with a group-style one
// is an exclusive group, one Tab stop (its checked button, else its first), and the arrow keys
// move to its next enabled button and select it through the dialog, as a click would.
class RadioGroups : public QObject {
 public:
  // Made once the window has its widgets.
  explicit RadioGroups(DialogWindow& window);

  // Shows a radio button's control state: checked or not, and where its group's Tab stop is.
  void Show(const ui::Control& radio);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DialogWindow& window_;
};

}  // namespace qtui
