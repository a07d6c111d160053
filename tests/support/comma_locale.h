// A number locale whose decimal point is a comma, as a German desktop has: the Qt program
// runs under the user's locale, and what Olvex writes must not change with it.
#pragma once

#include <clocale>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace olvex::testing {

// Switches LC_NUMERIC to de_DE.UTF-8, making that locale in a temporary folder when the
// machine has none; the destructor goes back to "C". active() is false when no such
// locale could be had (the test should then skip).
class ScopedCommaLocale {
 public:
  ScopedCommaLocale() {
    active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
#ifndef _WIN32
    if (!active_) {
      locales_.emplace("olvex-locale-");
      path_.emplace("LOCPATH", locales_->path().string());
      std::string make = "localedef -i de_DE -f UTF-8 '" + (*locales_ / "de_DE.UTF-8").string() +
                         "' >/dev/null 2>&1";
      active_ =
          std::system(make.c_str()) == 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
#endif
  }
  ~ScopedCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

  bool active() const { return active_; }

 private:
  std::optional<TempDir> locales_;
  std::optional<ScopedEnv> path_;
  bool active_ = false;
};

}  // namespace olvex::testing
