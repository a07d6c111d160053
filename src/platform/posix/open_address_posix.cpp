// Opening an address with xdg-open, found on the PATH and started with an argument vector
// (the address never reaches a shell). It is not waited for: a thread of its own reaps it
// when it ends, so no zombie is left and no SIGCHLD handler is needed.
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "platform/open_address.h"

extern char** environ;

namespace platform {

bool OpenAddressWithSystem(const std::string& address) {
  // A NUL would cut the address short and open another one.
  if (address.empty() || address.find('\0') != std::string::npos) return false;
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  auto reap = [pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  };
  try {
    std::thread(reap).detach();
  } catch (const std::system_error&) {
    reap();  // no thread to be had: wait here rather than leave a zombie
  }
  return true;
}

}  // namespace platform
