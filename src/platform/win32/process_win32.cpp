// Processes on Windows: CreateProcessA with the command line as the game expects it; the
// process handle is what a window system's loop waits on.
#include <windows.h>

#include "platform/process.h"

namespace platform {

namespace {

// Owns the two handles CreateProcessA returned and closes both when destroyed; the process itself
// is neither waited for nor ended.
class Win32Process : public Process {
 public:
  explicit Win32Process(PROCESS_INFORMATION info) : info_(info) {}
  ~Win32Process() override {
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  // The process handle as an integer, for a window system's loop to wait on; it is valid only
  // while this object lives.
  std::intptr_t waitHandle() const override {
    return reinterpret_cast<std::intptr_t>(info_.hProcess);
  }
  // A zero timeout makes this a poll: true once the process has exited.
  bool HasEnded() override { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }
  void Wait() override { WaitForSingleObject(info_.hProcess, INFINITE); }

 private:
  PROCESS_INFORMATION info_;
};

}  // namespace

std::unique_ptr<Process> Process::Start(const std::string& program,
                                        const std::vector<std::string>& arguments) {
  std::string commandLine = program;
  // Joined with single spaces and nothing quoted, so each argument reaches the command line
  // exactly as written.
  for (const std::string& argument : arguments) commandLine += " " + argument;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // With handle inheritance turned on in the call below, the child shares this process's standard
  // handles while its window starts hidden.
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return nullptr;
  }
  return std::make_unique<Win32Process>(info);
}

}  // namespace platform
