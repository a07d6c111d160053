// Shared pieces of the Qt benchmarks: the offscreen application, a clock, peak memory.
#pragma once

#include <sys/resource.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace bench {

inline QApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "olvex-bench";
  static char* argv[] = {name, nullptr};
  if (!qApp) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
  }
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Paints the window now and lets Qt finish what that started.
inline void Paint(QWidget* window) {
  window->repaint();
  QApplication::processEvents();
}

inline double SecondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Peak resident memory of this process so far, in KiB.
inline long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Resident memory now, in KiB.
inline long CurrentRssKiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace bench
