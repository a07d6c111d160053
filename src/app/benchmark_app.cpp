#include "app/benchmark_app.h"

#include <algorithm>
#include <cctype>

#include "app/benchmark_dlg.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "results/results_dlg.h"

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
    // Only the results window, on that file; no game detection. The window moves to the
    // install folder, so a name relative to where Olvex was started is made whole first.
    results::CResultsDlg dialog(host_);
    std::string file = platform::AbsolutePath(info.fileName, platform::CurrentDirectory());
    if (dialog.SetStartupFile(std::move(file))) dialog.DoModal();
    return 0;
  }
  CBenchmarkDlg dialog(host_);
  dialog.DoModal();
  return 0;
}

}  // namespace app
