// Opening an address with the shell's opener: the user's default browser, not waited for.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// shellapi.h needs what windows.h declares first.
#include <shellapi.h>

#include <string>

#include "platform/open_address.h"

namespace platform {

bool OpenAddressWithSystem(const std::string& address) {
  if (address.empty() || address.find('\0') != std::string::npos) return false;
  HINSTANCE result =
      ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // Values above 32 mean success, as the shell has always reported it.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform
