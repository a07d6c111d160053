#include "qt/keyboard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMenu>

#include "qt/dialog_window.h"

namespace qtui {

namespace {

// AltGr is no Alt here: X11 reports it as the group switch and Windows as Ctrl+Alt, and it
// types what the user's layout puts on the key.
bool IsAltWithPrintableKey(const QKeyEvent& key) {
  Qt::KeyboardModifiers modifiers = key.modifiers();
  if (!(modifiers & Qt::AltModifier)) return false;
  if (modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier)) return false;
  QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

bool AltKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // The window's own delivery passes; the widget it is delivered to decides.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  // A menu matches its items' mnemonics itself, with Alt held or not.
  if (qobject_cast<QMenu*>(watched)) return false;
  return IsAltWithPrintableKey(*static_cast<QKeyEvent*>(event));
}

RadioGroups::RadioGroups(DialogWindow& window) : QObject(&window), window_(window) {
  ui::Dialog& dialog = window.dialog();
  QButtonGroup* group = nullptr;
  bool afterRadio = false;
  for (const auto& control : dialog.controls()) {
    const bool radio = control->kind() == ui::ControlKind::kRadioButton;
    // One Qt group per template group: left to themselves, Qt's radio buttons would make all
    // of the window's one group. A group starts with the group style or after a control
    // that is no radio button.
    if (radio && (!afterRadio || control->Is(ui::kStyleGroup))) group = new QButtonGroup(this);
    afterRadio = radio;
    if (!radio) continue;
    auto* button = static_cast<QAbstractButton*>(window.WidgetFor(control->id()));
    group->addButton(button, control->id());  // the group keeps the control's id
    button->installEventFilter(this);
  }
}

void RadioGroups::Show(const ui::Control& radio) {
  auto* button = static_cast<QAbstractButton*>(window_.WidgetFor(radio.id()));
  bool checked = radio.GetCheck() != 0;
  // An exclusive group will not uncheck its checked button, but the control may have none.
  QButtonGroup* group = button->group();
  bool unchecking = group && button->isChecked() && !checked;
  if (unchecking) group->setExclusive(false);
  button->setChecked(checked);
  if (unchecking) group->setExclusive(true);

  ui::Dialog& dialog = window_.dialog();
  int stop = dialog.RadioTabStop(radio.id());
  for (const ui::Control* member : dialog.RadioGroupOf(radio.id())) {
    // The others still take the focus from a click or their mnemonic.
    window_.WidgetFor(member->id())
        ->setFocusPolicy(member->id() == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

bool RadioGroups::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  int key = static_cast<QKeyEvent*>(event)->key();
  bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
  if (!forward && key != Qt::Key_Up && key != Qt::Key_Left) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->group()) return false;
  int id = button->group()->id(button), focus = id;
  window_.Deliver([&] { focus = window_.dialog().MoveInRadioGroup(id, forward); });
  if (QWidget* widget = window_.WidgetFor(focus)) {
    widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  return true;
}

}  // namespace qtui
