#pragma once

#include <string>

#include "ui/host.h"

namespace ui {

// The application's title: the caption of every message box that names none.
inline constexpr const char* kAppTitle = "Olvex";

// A message box owned by the application rather than a window, captioned with its title.
inline int AfxMessageBox(Host& host, std::string text, Buttons buttons = Buttons::kOk,
                         Icon icon = Icon::kNone) {
  return host.ShowMessageBox({std::move(text), kAppTitle, icon, buttons, nullptr});
}

}  // namespace ui
