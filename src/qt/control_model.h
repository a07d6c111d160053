// The base of the models that read a control's state in place (list boxes, report lists):
// nothing is copied, and Reset tells the views that what they show is stale.
#pragma once

#include <QObject>

#include "ui/control.h"

namespace qtui {

template <class QtModel>
class ControlModel : public QtModel {
 public:
  ControlModel(const ui::Control& control, QObject* parent) : QtModel(parent), control_(control) {}

  // The control changed: the views ask again for what they show.
  void Reset() {
    this->beginResetModel();
    this->endResetModel();
  }

 protected:
  const ui::Control& control_;
};

}  // namespace qtui
