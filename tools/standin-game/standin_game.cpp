// A stand-in for UT2004.exe and UT2003.exe in their benchmark mode, for tests and the demo
// installation. Installed as System/UT2004.exe or System/UT2003.exe of a game folder, it
// takes the game's command line, runs for a short while, and appends its figures to
// Benchmark/lowframerate.log (botmatch, flyby) or Benchmark/benchmark.log (timedemo) in
// the game's own layout. Every command line it gets is appended, one per line, to
// Benchmark/received-commandlines.log. Without a Benchmark folder it writes nothing.
//
// OLVEX_STANDIN_SECONDS  run time in seconds (default 2; fractions allowed)
// OLVEX_STANDIN_FAULT    crash: killed by SIGKILL, no log; nolog: no log; inf: "inf" maximum
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "figures.h"
#include "invocation.h"

namespace standin {

namespace {

namespace fs = std::filesystem;

// The executable's own path. /proc/self/exe survives any working directory and a start
// through PATH; argv[0] is the fallback where there is no /proc.
fs::path SelfPath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute()) {
    // A file replaced while it runs (the demo maker refreshing it) is reported so.
    std::string text = self.string();
    constexpr std::string_view kDeleted = " (deleted)";
    if (text.ends_with(kDeleted)) text.resize(text.size() - kDeleted.size());
    return text;
  }
  self = fs::absolute(argv0 ? argv0 : "", ec);
  return ec ? fs::path() : self.lexically_normal();
}

bool IsUt2003(const fs::path& self) {
  std::string name = self.filename().string();
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name == "ut2003.exe";
}

double SecondsToRun() {
  constexpr double kDefault = 2.0;
  constexpr double kLongest = 3600.0;  // keeps the sleep representable
  const char* text = std::getenv("OLVEX_STANDIN_SECONDS");
  if (text == nullptr) return kDefault;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(seconds) || seconds < 0) return kDefault;
  return std::min(seconds, kLongest);
}

std::string Fault() {
  const char* text = std::getenv("OLVEX_STANDIN_FAULT");
  return text ? text : "";
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[512];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return length < 0 ? std::string()
                    : std::string(buffer, std::min<size_t>(length, sizeof buffer - 1));
}

void Append(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// An exec script is a few lines. Only a regular file is read, and only its start, so that
// exec= naming a device, a pipe or a huge file neither hangs the run nor fills the memory.
std::string ReadScript(const fs::path& path) {
  constexpr size_t kMost = 1 << 20;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string text(kMost, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

[[noreturn]] void Crash() {
#ifdef SIGKILL
  std::raise(SIGKILL);
#endif
  std::abort();
}

int Run(int argc, char** argv) {
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + std::max(argc, 0));
  const fs::path self = SelfPath(argv0);
  const fs::path benchmark = self.parent_path().parent_path() / "Benchmark";
  std::error_code ec;
  const bool can_write = !self.empty() && fs::is_directory(benchmark, ec);

  if (can_write) {
    std::string line = argv0 ? argv0 : "";
    for (const std::string& arg : args) line += " " + arg;
    Append(benchmark / "received-commandlines.log", line + "\n");
  }

  const Invocation invocation = ParseInvocation(args);
  // The game reads its exec script when it starts, before the run.
  std::optional<std::string> demo;
  if (invocation.mode == Mode::kTimedemo && !invocation.execScript.empty()) {
    fs::path script = invocation.execScript;
    if (script.is_relative()) script = self.parent_path() / script;
    demo = DemoFromScript(ReadScript(script));
  }

  std::this_thread::sleep_for(std::chrono::duration<double>(SecondsToRun()));

  const std::string fault = Fault();
  if (fault == "crash") Crash();
  if (fault == "nolog" || !can_write) return 0;

  if (invocation.mode == Mode::kTimedemo) {
    if (!demo) return 0;  // nothing to play, nothing measured
    Figures figures = ComputeFigures(invocation, *demo);
    if (fault == "inf") figures.max = INFINITY;
    const std::string line =
        IsUt2003(self) ? Format("%f / %f / %f fps -- Score = %f        rand[%i]", figures.min,
                                figures.avg, figures.max, figures.score, figures.rand)
                       : Format("%f fps         rand[%i]", figures.score, figures.rand);
    Append(benchmark / "benchmark.log", line + "\r\n");
    return 0;
  }
  Figures figures = ComputeFigures(invocation, invocation.map);
  if (fault == "inf") figures.max = INFINITY;
  // The map name goes in apart from the format: it may be long and hold '%'. A line break
  // in it would shift every block after it, so it becomes a blank.
  std::string map = invocation.map;
  for (char& c : map) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  Append(benchmark / "lowframerate.log",
         map + Format("\r\n%f / %f / %f fps\r\nScore = %f\r\n%s\r\n", figures.min, figures.avg,
                      figures.max, figures.score, ""));
  return 0;
}

}  // namespace

}  // namespace standin

int main(int argc, char** argv) {
  try {
    return standin::Run(argc, argv);
  } catch (...) {
    // Only memory can run out here; a game that cannot run ends without a log.
    return 0;
  }
}
