// Olvex: wires the Qt Host to the application and runs it.
#include <QApplication>
#include <QIcon>
#include <string>
#include <vector>

#include "app/benchmark_app.h"
#include "qt/page_scheme.h"
#include "qt/qt_host.h"

int main(int argc, char* argv[]) {
  qtui::PrepareWebEngine();  // before the application object, or the web view cannot start
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Olvex"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/128.png")));

  std::vector<std::string> args;
  for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toStdString());

  qtui::QtHost host;
  app::CBenchmarkApp olvex(host);
  return olvex.InitInstance(args);
}
