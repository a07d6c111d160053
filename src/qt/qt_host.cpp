#include "qt/qt_host.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebEngineView>
#ifndef Q_OS_WIN
#include <poll.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>

#include <QWinEventNotifier>
#endif

#include "qt/dialog_window.h"
#include "qt/keyboard.h"
#include "qt/page_scheme.h"
#include "ui/file_filter.h"

namespace qtui {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Qt's rectangles hold the last pixel inside; ours end one past it, as Windows' do.
ui::Rect ToRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QMessageBox::StandardButtons ButtonsOf(ui::Buttons buttons) {
  switch (buttons) {
    case ui::Buttons::kOk:
      return QMessageBox::Ok;
    case ui::Buttons::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case ui::Buttons::kAbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case ui::Buttons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case ui::Buttons::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case ui::Buttons::kRetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return ui::IDOK;
    case QMessageBox::Cancel:
      return ui::IDCANCEL;
    case QMessageBox::Abort:
      return ui::IDABORT;
    case QMessageBox::Retry:
      return ui::IDRETRY;
    case QMessageBox::Ignore:
      return ui::IDIGNORE;
    case QMessageBox::Yes:
      return ui::IDYES;
    case QMessageBox::No:
      return ui::IDNO;
    default:
      return ui::IDCANCEL;
  }
}

QMessageBox::Icon IconOf(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::kNone:
      return QMessageBox::NoIcon;
    case ui::Icon::kError:
      return QMessageBox::Critical;
    case ui::Icon::kQuestion:
      return QMessageBox::Question;
    case ui::Icon::kWarning:
      return QMessageBox::Warning;
    case ui::Icon::kInformation:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

QStringList NameFilters(const std::string& filter) {
  QStringList filters;
  for (const ui::FileFilter& entry : ui::ParseFileFilter(filter)) {
    // Qt reads the patterns from the parentheses, so they are given there whatever the
    // description says.
    QString description = ToQt(entry.description);
    int paren = description.indexOf('(');
    if (paren >= 0) description = description.left(paren).trimmed();
    QStringList patterns;
    for (const std::string& pattern : entry.patterns) patterns << ToQt(pattern);
    filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
  }
  return filters;
}

// A message box or file dialog without a parent opens in the middle of its screen. Qt would
// place it by a guess at a window manager's frame, well above the middle.
template <class Box>
class Centred : public Box {
 public:
  using Box::Box;

 protected:
  void showEvent(QShowEvent* event) override {
    Box::showEvent(event);  // a message box takes its size here
    QScreen* screen = this->screen();
    if (this->parentWidget() || event->spontaneous() || !screen) return;
    QRect rect(QPoint(), this->size());
    rect.moveCenter(screen->availableGeometry().center());
    this->move(rect.topLeft());
  }
};

std::optional<std::string> RunQtFileDialog(const ui::FileDialogRequest& request, QWidget* parent) {
  Centred<QFileDialog> dialog(parent);
  // Qt's own dialog behaves alike on every desktop and under a bare X server.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.open && !(request.flags & ui::kOfnOverwritePrompt)) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  dialog.setDirectory(QDir::currentPath());
  dialog.setNameFilters(NameFilters(request.filter));
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExtension));
  if (!request.initialName.empty()) dialog.selectFile(ToQt(request.initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

// Gives the keyboard back to the window a box or dialog was shown over: without a window
// manager nothing else does, and with one it may not.
void GiveFocusBack(QWidget* window) {
  if (window && window->isVisible()) window->activateWindow();
}

}  // namespace

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

DialogWindow* QtHost::Find(const ui::Dialog& dialog) const {
  auto it = windows_.find(&dialog);
  return it == windows_.end() ? nullptr : it->second;
}

QDialog* QtHost::WindowFor(const ui::Dialog& dialog) const { return Find(dialog); }

QWidget* QtHost::WidgetFor(const ui::Dialog& dialog, int controlId) const {
  DialogWindow* window = Find(dialog);
  return window ? window->WidgetFor(controlId) : nullptr;
}

QWidget* QtHost::ActiveWindow(const ui::Dialog* owner) const {
  // A window not shown yet (a start-up error comes during initialisation) sits nowhere: a
  // box placed over it would open at the screen's corner.
  if (owner) {
    DialogWindow* window = Find(*owner);
    if (window && window->isVisible()) return window;
  }
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if ((*it)->isVisible()) return *it;
  }
  return nullptr;
}

void QtHost::WatchKeys() {
  if (altKeys_ || !QCoreApplication::instance()) return;
  altKeys_ = std::make_unique<AltKeyFilter>();
  QCoreApplication::instance()->installEventFilter(altKeys_.get());
}

void QtHost::FlushAll() {
  for (DialogWindow* window : stack_) window->Flush();
}

int QtHost::RunModal(ui::Dialog& dialog) {
  WatchKeys();
  FlushAll();
  QWidget* owner = ActiveWindow(nullptr);
  {
    DialogWindow window(dialog, owner);
    windows_[&dialog] = &window;
    stack_.push_back(&window);
    window.Deliver([&dialog] { dialog.InitDialog(); });
    if (!dialog.ended()) window.exec();
    stack_.pop_back();
    windows_.erase(&dialog);
  }
  GiveFocusBack(owner);
  return dialog.result();
}

void QtHost::EndModal(ui::Dialog& dialog, int result) {
  if (DialogWindow* window = Find(dialog)) window->done(result);
}

int QtHost::ShowMessageBox(const ui::MessageBoxRequest& request) {
  WatchKeys();
  FlushAll();
  QWidget* owner = ActiveWindow(request.owner);
  int answer = ui::IDCANCEL;
  {
    Centred<QMessageBox> box(IconOf(request.icon), ToQt(request.caption), ToQt(request.text),
                             ButtonsOf(request.buttons), owner);
    box.setTextFormat(Qt::PlainText);
    answer = AnswerOf(box.exec());
  }
  GiveFocusBack(owner);
  return answer;
}

std::optional<std::string> QtHost::RunFileDialog(const ui::FileDialogRequest& request) {
  WatchKeys();
  FlushAll();
  QWidget* owner = ActiveWindow(request.owner);
  std::optional<std::string> path = RunQtFileDialog(request, owner);
  GiveFocusBack(owner);
  return path;
}

namespace {

constexpr int kQuickWaitMs = 30;
constexpr int kNavigateTimeoutMs = 15000;

// Swallows what the user does while a game runs: the windows keep painting, but a key, a
// click or the close box must not start anything, then or later.
class InputBlocker : public QObject {
 public:
  InputBlocker() { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::Close:
        event->ignore();
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void QtHost::WaitWhileBusy(std::intptr_t wakeHandle, const std::function<bool()>& finished) {
  FlushAll();
  if (finished()) return;
  InputBlocker blocker;
  QApplication::processEvents();  // paint what the last handler changed
#ifndef Q_OS_WIN
  // Most runs of a quick game end within a moment: wait for that on the descriptor itself,
  // which returns the instant the game ends, before setting up a whole event loop. The
  // windows are painted and miss no more than one short moment of painting.
  if (wakeHandle >= 0) {
    pollfd ready{static_cast<int>(wakeHandle), POLLIN, 0};
    if (::poll(&ready, 1, kQuickWaitMs) > 0 && finished()) return;
  }
#endif
  QEventLoop loop;
  auto check = [&] {
    if (finished()) loop.quit();
  };
  QTimer poll;
#ifdef Q_OS_WIN
  std::unique_ptr<QWinEventNotifier> notifier;
  if (wakeHandle != -1) {
    notifier = std::make_unique<QWinEventNotifier>(reinterpret_cast<HANDLE>(wakeHandle));
    QObject::connect(notifier.get(), &QWinEventNotifier::activated, &loop, check);
  } else {
#else
  std::unique_ptr<QSocketNotifier> notifier;
  if (wakeHandle >= 0) {
    notifier =
        std::make_unique<QSocketNotifier>(static_cast<qintptr>(wakeHandle), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, check);
  } else {
#endif
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    poll.start(5);
  }
  // Ended between the first question and the notifier: the notifier would not fire again.
  QTimer::singleShot(0, &loop, check);
  loop.exec();
}

void QtHost::Navigate(ui::Dialog& dialog, int controlId, const std::string& url) {
  auto* view = qobject_cast<QWebEngineView*>(WidgetFor(dialog, controlId));
  if (!view) return;
  FlushAll();
  // The caller overwrites the page file as soon as this returns, so the view must have read
  // it by then: wait for this load to finish. A load still running from before may report
  // its end first; only an end after this load has started counts. A view that never
  // answers must not hang the program.
  QEventLoop loop;
  bool started = false, finished = false;
  QObject::connect(view, &QWebEngineView::loadStarted, &loop, [&started] { started = true; });
  QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&] {
    if (!started) return;
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(kNavigateTimeoutMs, &loop, &QEventLoop::quit);
  InputBlocker blocker;
  view->load(PageUrlFor(url));
  if (!finished) loop.exec();  // the connections end with the loop
}

void QtHost::SetTimer(ui::Dialog& dialog, int timerId, unsigned elapseMs) {
  if (DialogWindow* window = Find(dialog)) window->SetTimer(timerId, elapseMs);
}

void QtHost::KillTimer(ui::Dialog& dialog, int timerId) {
  if (DialogWindow* window = Find(dialog)) window->KillTimer(timerId);
}

ui::Rect QtHost::GetWindowRect(const ui::Dialog& dialog) const {
  DialogWindow* window = Find(dialog);
  if (!window) return {};
  return ToRect(window->geometry());
}

void QtHost::MoveWindow(ui::Dialog& dialog, const ui::Rect& rect) {
  DialogWindow* window = Find(dialog);
  if (!window) return;
  window->setFixedSize(std::max(1, rect.Width()), std::max(1, rect.Height()));
  window->setGeometry(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
}

void QtHost::CenterWindow(ui::Dialog& dialog) {
  DialogWindow* window = Find(dialog);
  if (!window) return;
  QWidget* parent = window->parentWidget();
  QRect area = parent ? parent->geometry()
                      : (window->screen() ? window->screen()->availableGeometry() : QRect());
  if (area.isEmpty()) return;
  QRect g = window->geometry();
  g.moveCenter(area.center());
  window->setGeometry(g);
}

ui::Rect QtHost::GetWorkArea(const ui::Dialog& dialog) const {
  DialogWindow* window = Find(dialog);
  QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect area = screen->availableGeometry();
  if (window && window->isVisible()) {
    // Window rectangles leave out the frame a window manager adds; that must fit as well.
    QRect frame = window->frameGeometry(), client = window->geometry();
    area.adjust(client.left() - frame.left(), client.top() - frame.top(),
                client.right() - frame.right(), client.bottom() - frame.bottom());
  }
  return ToRect(area);
}

ui::BaseUnits QtHost::GetBaseUnits(const ui::Dialog& dialog) const {
  if (DialogWindow* window = Find(dialog)) return window->baseUnits();
  return DialogWindow::BaseUnitsOf(DialogWindow::TemplateFont(dialog.layout()));
}

bool QtHost::IsIconic(const ui::Dialog& dialog) const {
  DialogWindow* window = Find(dialog);
  return window && window->isMinimized();
}

void QtHost::ControlChanged(ui::Dialog& dialog, const ui::Control& control) {
  if (DialogWindow* window = Find(dialog)) window->MarkDirty(control);
}

void QtHost::WindowTextChanged(ui::Dialog& dialog) {
  if (DialogWindow* window = Find(dialog)) window->setWindowTitle(ToQt(dialog.GetWindowText()));
}

void QtHost::AppendSystemMenu(ui::Dialog& dialog, int command, const std::string& text) {
  if (DialogWindow* window = Find(dialog)) window->AddSystemMenuItem(command, text);
}

void QtHost::SetIcon(ui::Dialog& dialog, int iconResource) {
  if (DialogWindow* window = Find(dialog)) {
    window->setWindowIcon(QIcon(QStringLiteral(":/%1.png").arg(iconResource)));
  }
}

void QtHost::DrawIcon(ui::Dialog& dialog, int x, int y, int iconResource) {
  if (DialogWindow* window = Find(dialog)) window->PaintIcon(x, y, iconResource);
}

}  // namespace qtui
