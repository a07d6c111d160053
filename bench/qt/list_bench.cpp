// olvex-list-bench LINES [ROUNDS]
//
// A list box of LINES batch-list lines in the Qt Host (offscreen platform): the lines are
// added to the control, the window is painted, the last line is selected and painted again;
// and, in the same run, a plain QListWidget is filled with the same lines, painted, its last
// line made current and painted again. Best of ROUNDS (default 3) each, alternating; the
// memory each holds is the growth of resident memory while it is shown.
// Last line: "ratio vs plain list widget: R" (ours / the plain widget's time; lower is
// better), with the memory ratio on the line before.
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/qt/bench_support.h"
#include "qt/dialog_window.h"
#include "qt/qt_host.h"
#include "ui/dialog.h"

namespace {

const ui::DialogTemplate& ListTemplate() {
  static const ui::DialogTemplate layout{
      300,
      "List",
      120,
      160,
      "MS Sans Serif",
      8,
      {{10, ui::ControlKind::kListBox, "", 5, 5, 110, 150, ui::kStyleNotify}}};
  return layout;
}

class ListDialog : public ui::Dialog {
 public:
  explicit ListDialog(ui::Host& host) : ui::Dialog(host, ListTemplate()) {}
};

std::vector<std::string> MakeLines(int count) {
  const char* maps[] = {"DM-Antalus.ut2", "CTF-Face3.ut2", "DM-Rankin.ut2", "ONS-Torlan.ut2"};
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.emplace_back(maps[i % 4]);
  return lines;
}

struct Outcome {
  double seconds = 0;
  long grownKiB = 0;
};

Outcome RunOurs(const std::vector<std::string>& lines) {
  qtui::QtHost host;
  ListDialog dialog(host);
  Outcome outcome;
  QTimer::singleShot(0, [&] {
    const long before = bench::CurrentRssKiB();
    auto* window = static_cast<qtui::DialogWindow*>(host.WindowFor(dialog));
    outcome.seconds = bench::SecondsOf([&] {
      ui::Control& list = dialog.Item(10);
      for (const std::string& line : lines) list.AddString(line);
      window->Flush();
      bench::Paint(window);
      list.SetCurSel(list.GetCount() - 1);
      window->Flush();
      bench::Paint(window);
    });
    outcome.grownKiB = bench::CurrentRssKiB() - before;
    dialog.EndDialog(ui::IDOK);
  });
  dialog.DoModal();
  return outcome;
}

Outcome RunPlain(const std::vector<std::string>& lines) {
  Outcome outcome;
  const long before = bench::CurrentRssKiB();
  outcome.seconds = bench::SecondsOf([&] {
    QListWidget list;
    list.resize(220, 300);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    list.addItems(texts);
    list.show();
    bench::Paint(&list);
    list.setCurrentRow(list.count() - 1);
    bench::Paint(&list);
    outcome.grownKiB = bench::CurrentRssKiB() - before;
  });
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (count < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: olvex-list-bench LINES [ROUNDS]\n");
    return 2;
  }
  bench::OffscreenApp();
  const std::vector<std::string> lines = MakeLines(count);
  Outcome ours{1e300, 0}, plain{1e300, 0};
  for (int round = 0; round < rounds; ++round) {
    Outcome o = RunOurs(lines);
    Outcome p = RunPlain(lines);
    if (o.seconds < ours.seconds) ours.seconds = o.seconds;
    if (p.seconds < plain.seconds) plain.seconds = p.seconds;
    ours.grownKiB = std::max(ours.grownKiB, o.grownKiB);
    plain.grownKiB = std::max(plain.grownKiB, p.grownKiB);
  }
  std::printf("lines: %d, filled, painted, last one selected\n", count);
  std::printf("olvex list box: %.3f s, %ld KiB more resident\n", ours.seconds, ours.grownKiB);
  std::printf("plain QListWidget: %.3f s, %ld KiB more resident\n", plain.seconds, plain.grownKiB);
  std::printf("memory ratio vs plain list widget: %.3f\n",
              plain.grownKiB > 0 ? static_cast<double>(ours.grownKiB) / plain.grownKiB : 0.0);
  std::printf("ratio vs plain list widget: %.3f\n", ours.seconds / plain.seconds);
  return 0;
}
