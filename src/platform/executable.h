// Where the running program's own executable file lies.
#pragma once

#include <string>

namespace platform {

// The absolute path of the running program's executable file; empty when the system cannot
// tell.
std::string ExecutablePath();

}  // namespace platform
