// Processes on POSIX systems: posix_spawn with an argument vector (never a shell), and a
// pidfd (Linux) that a window system's event loop can watch for the end of the process.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"

extern char** environ;

namespace platform {

namespace {

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#else
  (void)pid;
#endif
  return -1;
}

class PosixProcess : public Process {
 public:
  explicit PosixProcess(pid_t pid) : pid_(pid), pidFd_(OpenPidFd(pid)) {}
  ~PosixProcess() override {
    // A process is never left as a zombie: the caller always waits, but be safe.
    if (!ended_) Wait();
    if (pidFd_ >= 0) ::close(pidFd_);
  }

  std::intptr_t waitHandle() const override { return pidFd_; }

  bool HasEnded() override {
    if (ended_) return true;
    int status = 0;
    pid_t got;
    do {
      got = ::waitpid(pid_, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    // ECHILD: someone else reaped it; either way it is gone.
    if (got == pid_ || (got < 0 && errno == ECHILD)) ended_ = true;
    return ended_;
  }

  void Wait() override {
    while (!ended_) {
      int status = 0;
      pid_t got = ::waitpid(pid_, &status, 0);
      if (got == pid_ || (got < 0 && errno != EINTR)) ended_ = true;
    }
  }

 private:
  pid_t pid_;
  int pidFd_;
  bool ended_ = false;
};

bool IsExecutableFile(const std::string& program) {
  struct stat info {};
  return ::stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(program.c_str(), X_OK) == 0;
}

}  // namespace

std::unique_ptr<Process> Process::Start(const std::string& program,
                                        const std::vector<std::string>& arguments) {
  if (program.empty() || program.find('\0') != std::string::npos) return nullptr;
  if (!IsExecutableFile(program)) return nullptr;
  std::vector<std::string> owned;
  owned.reserve(arguments.size() + 1);
  owned.push_back(program);
  for (const std::string& argument : arguments) {
    // An argument cannot carry a NUL; it would end early anyway.
    owned.push_back(argument.substr(0, argument.find('\0')));
  }
  std::vector<char*> argv;
  for (std::string& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The game gets default signal handling whatever the caller set up.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  int error = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return nullptr;
  return std::make_unique<PosixProcess>(pid);
}

}  // namespace platform
