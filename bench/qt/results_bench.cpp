// olvex-results-bench ROWS [ROUNDS]
//
// Opens the results window in the Qt Host (offscreen platform) on an OXTMP_LOG of ROWS rows
// and clicks each of its eight visible column headers once, painting after every step; and,
// in the same run, fills a plain QTreeWidget with the same rows and sorts it by the same
// columns, painting likewise. Best of ROUNDS (default 3) each, alternating.
// Last line: "ratio vs plain list widget: R" (ours / the plain widget's; lower is better).
#include <unistd.h>

#include <QDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/qt/bench_support.h"
#include "qt/qt_host.h"
#include "results/result_row.h"
#include "results/results_dlg.h"

namespace {

namespace fs = std::filesystem;

// The cell values the rows draw from; MakeRows picks one from each list with its generator.
constexpr const char* kMaps[] = {"DM-Rankin",  "CTF-Face3", "AS-Convoy",
                                 "ONS-Torlan", "BR-Anubis", "DOM-Suntemple"};
constexpr const char* kDetails[] = {"Low", "High", "Current", "Custom"};
constexpr const char* kResolutions[] = {"640x480", "800x600", "1024x768", "1280x1024", "1600x1200"};

// A fixed-seed linear congruential generator gives the same rows for the same count on every run.
// Braced initialisation evaluates the calls left to right, so the picks come in a fixed order. avg
// ranges from 20 to 219.99, and the other numeric cells are fixed multiples of it.
std::vector<results::ResultRow> MakeRows(int count) {
  std::vector<results::ResultRow> rows;
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; i < count; ++i) {
    double avg = 20 + (next() % 20000) / 100.0;
    results::ResultRow row{std::string(kMaps[next() % 6]) + std::to_string(i % 97) + ".ut2",
                           std::to_string(2 + next() % 15),
                           kDetails[next() % 4],
                           kResolutions[next() % 5],
                           std::to_string(avg * 0.4),
                           std::to_string(avg),
                           std::to_string(avg * 2.1),
                           std::to_string(avg * 1.01),
                           "3369",
                           "Custom"};
    rows.push_back(row);
  }
  return rows;
}

// Writes the rows to tempLog as one FormatResultLine each, then opens the results dialog in the Qt
// host.
double RunOurs(const std::vector<results::ResultRow>& rows, const std::string& tempLog) {
  std::string text;
  for (const auto& row : rows) text += results::FormatResultLine(row) + "\n";
  std::ofstream(tempLog, std::ios::binary) << text;
  qtui::QtHost host;
  results::CResultsDlg dialog(host);
  dialog.m_bUnsaved = false;  // closes without asking
  double seconds = 0;
  // The clock starts before DoModal, so the time includes opening the window and the first paint
  // as well as the eight sorts.
  auto start = std::chrono::steady_clock::now();
  // The zero-delay timer fires only once the modal loop is running and the window exists. It does
  // the clicks, then ends the dialog so DoModal returns.
  QTimer::singleShot(0, [&] {
    QWidget* window = host.WindowFor(dialog);
    bench::Paint(window);
    auto* view = static_cast<QTreeView*>(host.WidgetFor(dialog, results::IDC_RESULTS_LIST));
    for (int column = 0; column < 8; ++column) {
      // Emitting the header's signal acts as a click on each of the first eight column headers
      // without any mouse events.
      emit view->header()->sectionClicked(column);
      bench::Paint(window);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
  return seconds;
}

// One column per row cell. The items are added in a single call and sorted once before showing,
// then resorted by each of the eight columns in turn. The widget lives inside the timed lambda, so
// destroying it and its items is timed too.
double RunPlain(const std::vector<results::ResultRow>& rows) {
  return bench::SecondsOf([&] {
    QTreeWidget list;
    list.setColumnCount(10);
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.resize(640, 200);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& row : rows) {
      QStringList cells;
      for (const std::string& cell : row) cells << QString::fromStdString(cell);
      items << new QTreeWidgetItem(cells);
    }
    list.addTopLevelItems(items);
    list.sortItems(0, Qt::AscendingOrder);
    list.show();
    bench::Paint(&list);
    for (int column = 0; column < 8; ++column) {
      list.sortItems(column, Qt::AscendingOrder);
      bench::Paint(&list);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (count < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: olvex-results-bench ROWS [ROUNDS]\n");
    return 2;
  }
  bench::OffscreenApp();
  // The folder is named by process id so runs at the same time do not collide. It is made the
  // current directory, and everything in it is deleted at the end.
  fs::path folder = fs::temp_directory_path() / ("olvex-results-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);
  std::vector<results::ResultRow> rows = MakeRows(count);

  double oursBest = 1e300, plainBest = 1e300;
  for (int round = 0; round < rounds; ++round) {
    // The runs alternate, and the best of each is kept.
    oursBest = std::min(oursBest, RunOurs(rows, results::kTempLogName));
    plainBest = std::min(plainBest, RunPlain(rows));
  }
  // Moves out of the folder before removing it, so the process is not left in a deleted directory.
  fs::current_path(fs::temp_directory_path());
  std::error_code ec;
  fs::remove_all(folder, ec);
  std::printf("rows: %d, eight column sorts each\n", count);
  std::printf("olvex results window: %.3f s\n", oursBest);
  std::printf("plain QTreeWidget: %.3f s\n", plainBest);
  // This is the peak of the whole process, covering both kinds of run together.
  std::printf("peak resident memory: %ld KiB\n", bench::PeakRssKiB());
  std::printf("ratio vs plain list widget: %.3f\n", oursBest / plainBest);
  return 0;
}
