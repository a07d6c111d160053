// The application: reads its command line and runs the one window the program shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/host.h"

namespace app {

// What the command line asks for.
struct CommandLineInfo {
  enum Command { kNew, kFileOpen, kAutomation } shellCommand = kNew;
  std::string fileName;
};

// Flags begin with '-' (on Windows also '/'); the first other argument is a file to open.
// "Embedding" and "Automation" ask for automation, which starts no window.
CommandLineInfo ParseCommandLine(const std::vector<std::string>& args);

class CBenchmarkApp {
 public:
  explicit CBenchmarkApp(ui::Host& host) : host_(host) {}

  // Runs the program's window for the arguments (without the program name) and returns the
  // process exit code. The program ends when that window closes.
  int InitInstance(const std::vector<std::string>& args);

 private:
  ui::Host& host_;
};

}  // namespace app
