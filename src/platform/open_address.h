// Opening a web address in the user's own browser, not waited for.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Starts the user's browser on `address` (xdg-open on Linux with an argument vector, never
// a shell; the shell's opener on Windows). Returns whether it could be started; the opener
// is not waited for, and is reaped when it ends.
bool OpenAddress(const std::string& address);

// Tests put a fake in place of the real opener; an empty one puts the real opener back.
using AddressOpener = std::function<bool(const std::string&)>;
void SetAddressOpenerForTesting(AddressOpener opener);

// The system's own opener, which OpenAddress uses when no fake is in place.
bool OpenAddressWithSystem(const std::string& address);

}  // namespace platform
