// What the Qt Host tests share: one application object for the whole test program, and
// ways to act once a modal loop runs and to wait for the window system.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "qt/page_scheme.h"

namespace olvex::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "olvex_tests_qt";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // The tests load only their own pages; a CI container often cannot give Chromium's
    // sandbox the namespaces it needs, whoever runs them.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    qtui::PrepareWebEngine();
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Runs `script` once the modal loop is running.
inline void Later(std::function<void()> script) {
  QTimer::singleShot(0, &App(), std::move(script));
}

// Processes events until `done` holds or `ms` (five seconds) pass; returns `done()`.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A key pressed and released as the window system delivers it: to the focused widget,
// after the window's shortcuts had their chance. Fails the test when nothing has the focus.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     QString text = {}) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no widget has the focus";
  QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
  QApplication::processEvents();
}

}  // namespace olvex::testing
