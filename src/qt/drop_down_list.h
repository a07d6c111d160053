// A drop-down list as a Windows dialog shows one: the list drops below the box, no lower than
// the template's height for the control, and scrolls when its items need more room.
#pragma once

#include <QComboBox>

namespace qtui {

class DropDownList : public QComboBox {
 public:
  // `dropHeight`: pixels from the top of the box to the bottom of the dropped list.
  DropDownList(int dropHeight, QWidget* parent);

  void showPopup() override;

 private:
  int dropHeight_;
};

}  // namespace qtui
