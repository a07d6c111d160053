// olvex-run-bench MAPS [ROUNDS]
//
// The run driver in the Qt Host (offscreen platform, so the wait users get, with the window
// system's loop running, is what is measured) over MAPS maps at two resolutions against the
// stand-in game at 0 seconds, the countdown ended at once and the results window filled but
// not shown; and in the same run the same number of plain spawn-and-wait calls of the
// stand-in with the same argument vectors. Best of ROUNDS (default 3) each, alternating.
// Last line: "ratio vs bare spawn: R" (Olvex's time / the plain spawns'; lower is better).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/benchmark_dlg.h"
#include "bench/qt/bench_support.h"
#include "qt/qt_host.h"
#include "results/results_dlg.h"
#include "run/command_line.h"
#include "run/countdown_dlg.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The Qt Host with the countdown ended at once and the results window filled, not shown.
class BenchHost : public qtui::QtHost {
 public:
  int RunModal(ui::Dialog& dialog) override {
    if (dynamic_cast<run::CCountdownDlg*>(&dialog)) return ui::IDOK;
    if (auto* window = dynamic_cast<results::CResultsDlg*>(&dialog)) {
      window->InitDialog();
      shownRows = window->m_list.GetItemCount();
      return ui::IDOK;
    }
    return qtui::QtHost::RunModal(dialog);
  }
  int shownRows = 0;
};

fs::path SelfFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct Machine {
  fs::path root, install, game;
  std::vector<std::string> maps;
};

Machine MakeMachine(int mapCount) {
  Machine m;
  m.root = fs::temp_directory_path() / ("olvex-run-bench-" + std::to_string(getpid()));
  m.install = m.root / "Olvex";
  m.game = m.root / "UT2004";
  fs::create_directories(m.install / "Data");
  fs::create_directories(m.game / "Benchmark");
  fs::create_directories(m.game / "System");
  fs::copy_file(SelfFolder() / "olvex-standin-game", m.game / "System" / "UT2004.exe",
                fs::copy_options::overwrite_existing);
  for (int i = 0; i < mapCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "DM-Bench%05d.ut2", i);
    m.maps.push_back(name);
    WriteFile(m.game / "Maps" / name, "");
  }
  WriteFile(m.root / "registry.reg",
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex]\n\"Folder\"=\"" +
                m.install.string() +
                "\"\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Unreal Technology\\Installed Apps\\UT2004]\n"
                "\"Version\"=\"3369\"\n\"Folder\"=\"" +
                m.game.string() + "\"\n");
  setenv("OLVEX_REGISTRY", (m.root / "registry.reg").c_str(), 1);
  return m;
}

// Runs the whole batch in the main window; returns the seconds it took and the rows shown.
double RunOlvex(const Machine& machine, int& rows) {
  BenchHost host;
  app::CBenchmarkDlg dialog(host);
  double seconds = 0;
  QTimer::singleShot(0, [&] {
    dialog.m_abResolution = {1, 1, 0, 0, 0};
    host.ControlChanged(dialog, dialog.m_batchList);
    if (!dialog.m_bExpanded) dialog.ToggleBatchPanel();
    for (const std::string& map : machine.maps) dialog.m_batchList.AddString(map);
    seconds = bench::SecondsOf([&] { dialog.OnBenchmark(); });
    rows = host.shownRows;
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
  return seconds;
}

double RunPlain(const Machine& machine) {
  std::vector<std::vector<std::string>> commands;
  for (const char* resolution : {"640x480", "800x600"}) {
    for (const std::string& map : machine.maps) {
      run::GameSettings settings;
      settings.gameFolder = machine.game.string();
      settings.installFolder = machine.install.string();
      settings.build = "3369";
      settings.map = map;
      settings.bots = "12";
      settings.resolution = resolution;
      run::GameCommand command = run::BuildGameCommand(settings);
      std::vector<std::string> argv{command.program};
      argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
      commands.push_back(std::move(argv));
    }
  }
  return bench::SecondsOf([&] {
    for (auto& command : commands) {
      std::vector<char*> argv;
      for (std::string& argument : command) argv.push_back(argument.data());
      argv.push_back(nullptr);
      pid_t pid = 0;
      if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) continue;
      int status = 0;
      waitpid(pid, &status, 0);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  int maps = argc > 1 ? std::atoi(argv[1]) : 200;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (maps < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: olvex-run-bench MAPS [ROUNDS]\n");
    return 2;
  }
  if (!fs::exists(SelfFolder() / "olvex-standin-game")) {
    std::fprintf(stderr, "olvex-run-bench: olvex-standin-game is not beside this program\n");
    return 2;
  }
  setenv("OLVEX_STANDIN_SECONDS", "0", 1);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  bench::OffscreenApp();
  Machine machine = MakeMachine(maps);

  double olvexBest = 1e300, plainBest = 1e300;
  int rows = 0;
  long rssBefore = bench::CurrentRssKiB();
  for (int round = 0; round < rounds; ++round) {
    olvexBest = std::min(olvexBest, RunOlvex(machine, rows));
    plainBest = std::min(plainBest, RunPlain(machine));
  }
  long rssAfter = bench::CurrentRssKiB();
  std::printf("runs per batch: %d (%d maps x 2 resolutions), rows shown: %d\n", 2 * maps, maps,
              rows);
  std::printf("olvex run driver: %.3f s (%.2f ms per run)\n", olvexBest,
              1000 * olvexBest / (2 * maps));
  std::printf("bare spawn and wait: %.3f s (%.2f ms per run)\n", plainBest,
              1000 * plainBest / (2 * maps));
  std::printf("resident memory: %ld KiB before the batches, %ld KiB after, peak %ld KiB\n",
              rssBefore, rssAfter, bench::PeakRssKiB());
  std::error_code ec;
  fs::remove_all(machine.root, ec);
  std::printf("ratio vs bare spawn: %.3f\n", olvexBest / plainBest);
  return rows == 2 * maps ? 0 : 1;
}
