#include "app/benchmark_app.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/benchmark_dlg.h"

namespace app {

namespace {

bool IsFlag(const std::string& arg) {
#ifdef _WIN32
  if (!arg.empty() && arg[0] == '/') return true;
#endif
  return arg.size() > 1 && arg[0] == '-';
}

bool FlagIs(const std::string& arg, std::string_view name) {
  std::string_view flag = std::string_view(arg).substr(1);
  return std::equal(flag.begin(), flag.end(), name.begin(), name.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

CommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineInfo info;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;  // a launcher's unfilled "%f" names no file
    if (IsFlag(arg)) {
      if (FlagIs(arg, "Embedding") || FlagIs(arg, "Automation")) {
        info.shellCommand = CommandLineInfo::kAutomation;
      }
    } else if (info.fileName.empty() && info.shellCommand == CommandLineInfo::kNew) {
      info.shellCommand = CommandLineInfo::kFileOpen;
      info.fileName = arg;
    }
  }
  return info;
}

int CBenchmarkApp::InitInstance(const std::vector<std::string>& args) {
  CommandLineInfo info = ParseCommandLine(args);
  if (info.shellCommand == CommandLineInfo::kAutomation) return 0;
  if (info.shellCommand == CommandLineInfo::kFileOpen) {
    // Results files open in the results window, which this build does not have yet.
    std::fprintf(stderr, "olvex: cannot open %s: results files are not supported yet\n",
                 info.fileName.c_str());
    return 2;
  }
  CBenchmarkDlg dialog(host_);
  dialog.DoModal();
  return 0;
}

}  // namespace app
