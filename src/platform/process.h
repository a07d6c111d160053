// Starting a program and learning when it has ended, without a shell and without blocking
// the caller: the caller waits in its own way (the windows keep painting meanwhile).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Process {
 public:
  // Starts `program` with `arguments` (the program itself is passed as the first element of
  // the argument vector, as received by the game). It inherits standard input, output and
  // error, the environment and the working directory. Nothing when it could not be started
  // (missing, not executable, not a program).
  static std::unique_ptr<Process> Start(const std::string& program,
                                        const std::vector<std::string>& arguments);

  virtual ~Process() = default;
  // Becomes ready (readable) when the process has ended; -1 when the system has none.
  virtual std::intptr_t waitHandle() const = 0;
  // True once the process has ended (it is then reaped). Never blocks.
  virtual bool HasEnded() = 0;
  // Blocks until the process has ended.
  virtual void Wait() = 0;
};

}  // namespace platform
