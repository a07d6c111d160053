#include "qt/dialog_window.h"

#include <qdrawutil.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>
#include <cstdio>
#include <exception>

#include "qt/drop_down_list.h"
#include "qt/keyboard.h"
#include "qt/list_box.h"
#include "qt/page_scheme.h"
#include "qt/report_list.h"

namespace qtui {

using ui::ControlKind;

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

QString ImageResource(int number) { return QStringLiteral(":/%1.png").arg(number); }

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::kLabel && kind != ControlKind::kGroupBox &&
         kind != ControlKind::kPicture && kind != ControlKind::kProgressBar;
}

}  // namespace

QFont DialogWindow::TemplateFont(const ui::DialogTemplate& layout) {
  QFont font;
  font.setFamilies({ToQt(layout.fontName), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(layout.fontPoints);
  return font;
}

ui::BaseUnits DialogWindow::BaseUnitsOf(const QFont& font) {
  // As Windows measures a dialog font: the average width of the 52 letters, rounded, and
  // the full character height.
  QFontMetrics metrics(font);
  int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(letters / 26 + 1) / 2, metrics.height()};
}

DialogWindow::DialogWindow(ui::Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
  const ui::DialogTemplate& layout = dialog.layout();
  font_ = TemplateFont(layout);
  base_ = BaseUnitsOf(font_);
  setFont(font_);
  setWindowTitle(ToQt(dialog.GetWindowText()));
  ApplyWindowStyle(layout.style);
  setFixedSize(base_.ToPixelsX(layout.cx), base_.ToPixelsY(layout.cy));
  // Group boxes as Windows draws them: the title sits in the frame's top line.
  setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
  CreateWidgets();
  // Alt+Space opens the system menu, whichever control has the focus.
  auto* systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(systemMenuKey, &QShortcut::activated, this, [this] { ShowSystemMenu(); });
}

void DialogWindow::ApplyWindowStyle(unsigned style) {
  Qt::WindowFlags flags = Qt::Dialog;
  if (style & ui::kWsToolWindow) flags = Qt::Tool;  // no task-bar button
  if (!(style & ui::kWsCaption)) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & ui::kWsSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & ui::kWsMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  }
  setWindowFlags(flags);
  if (!(style & ui::kWsCaption) && (style & ui::kWsModalFrame)) {
    // Without a title bar the window manager draws no frame: the window draws its own.
    drawFrame_ = true;
  }
  bringToFront_ = (style & ui::kWsSetForeground) != 0;
}

void DialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (bringToFront_) {
    raise();
    activateWindow();
  }
}

QRect DialogWindow::ToPixels(const ui::ControlTemplate& layout) const {
  int x = base_.ToPixelsX(layout.x), y = base_.ToPixelsY(layout.y);
  return QRect(x, y, base_.ToPixelsX(layout.x + layout.cx) - x,
               base_.ToPixelsY(layout.y + layout.cy) - y);
}

void DialogWindow::CreateWidgets() {
  for (const auto& control : dialog_.controls()) {
    QWidget* widget = CreateWidget(*control);
    widget->setFont(font_);
    QRect rect = ToPixels(control->layout());
    if (control->kind() == ControlKind::kDropDownList) {
      // The template's height is the dropped list's; the box itself is as tall as its font.
      rect.setHeight(widget->sizeHint().height());
    }
    widget->setGeometry(rect);
    // A control placed left of the window (an OK or Cancel that only Enter and Escape
    // stand for) still answers those keys, but takes no Tab stop that nobody could see.
    if (rect.right() < 0 || control->Is(ui::kStyleNoTabStop)) widget->setFocusPolicy(Qt::NoFocus);
    bindings_.push_back({control.get(), widget});
  }
  // A label's mnemonic moves the focus to the next control that can take it.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(bindings_[i].widget);
    if (!label || bindings_[i].control->kind() != ControlKind::kLabel) continue;
    for (size_t j = i + 1; j < bindings_.size(); ++j) {
      if (TakesFocus(bindings_[j].control->kind())) {
        label->setBuddy(bindings_[j].widget);
        break;
      }
    }
  }
  radios_ = new RadioGroups(*this);
  for (Binding& binding : bindings_) {
    Sync(binding);
    Connect(binding);
  }
}

QWidget* DialogWindow::CreateWidget(const ui::Control& control) {
  const ui::ControlTemplate& layout = control.layout();
  switch (control.kind()) {
    case ControlKind::kPicture: {
      // Scaled to its place, so the picture fills it whatever the font's metrics.
      auto* picture = new QLabel(this);
      picture->setPixmap(QPixmap(ImageResource(std::atoi(layout.text.c_str()))));
      picture->setScaledContents(true);
      return picture;
    }
    case ControlKind::kProgressBar: {
      auto* bar = new QProgressBar(this);
      bar->setTextVisible(false);
      return bar;
    }
    case ControlKind::kGroupBox:
      return new QGroupBox(this);
    case ControlKind::kLabel: {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      if (control.Is(ui::kStyleCentered)) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      return label;
    }
    case ControlKind::kCheckBox:
      return new QCheckBox(this);
    case ControlKind::kRadioButton:
      return new QRadioButton(this);  // grouped by RadioGroups
    case ControlKind::kPushButton: {
      auto* button = new QPushButton(this);
      button->setAutoDefault(false);
      button->setDefault(control.Is(ui::kStyleDefault));
      return button;
    }
    case ControlKind::kDropDownList:
      // The template's height is the dropped list's.
      return new DropDownList(ToPixels(layout).height(), this);
    case ControlKind::kEdit: {
      auto* edit = new QLineEdit(this);
      edit->setReadOnly(control.Is(ui::kStyleReadOnly));
      return edit;
    }
    case ControlKind::kListBox:
      return new ListBoxView(control, this);
    case ControlKind::kReportList:
      return new ReportListView(control, this);
    case ControlKind::kBrowser:
      return CreateBrowser();
  }
  return new QWidget(this);
}

QWidget* DialogWindow::CreateBrowser() {
  auto* view = new QWebEngineView(this);
  InstallPageScheme(view->page()->profile());
  // The page never shows its menu; left clicks, typing and the form's buttons still work.
  view->setContextMenuPolicy(Qt::NoContextMenu);
  // The pages are local files whose forms post to the results service.
  view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  // The page keeps the keys it is given, Escape too: the window must still close on it.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), view, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] { reject(); });
  return view;
}

void DialogWindow::Connect(Binding& binding) {
  const int id = binding.control->id();
  ui::Dialog& dialog = dialog_;
  QWidget* widget = binding.widget;
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    connect(button, &QAbstractButton::clicked, this,
            [this, &dialog, id] { Deliver([&dialog, id] { dialog.Click(id); }); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    connect(combo, &QComboBox::activated, this, [this, &dialog, id](int index) {
      Deliver([&dialog, id, index] { dialog.SelectItem(id, index); });
    });
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    connect(edit, &QLineEdit::textEdited, this, [this, &dialog, id](const QString& text) {
      Deliver([&dialog, id, text] { dialog.EditText(id, text.toStdString()); });
    });
  } else if (auto* report = dynamic_cast<ReportListView*>(widget)) {
    report->onSelectionChanged = [this, &dialog, id](const std::vector<int>& rows) {
      Deliver([&dialog, id, rows] { dialog.SelectRows(id, rows); });
    };
    report->onColumnClicked = [this, &dialog, id](int column) {
      Deliver([&dialog, id, column] { dialog.ColumnClick(id, column); });
    };
  } else if (auto* list = dynamic_cast<ListBoxView*>(widget)) {
    list->onCurrentRowChanged = [this, &dialog, id](int row) {
      if (!syncing_) Deliver([&dialog, id, row] { dialog.SelectItem(id, row); });
    };
    list->onDoubleClicked = [this, &dialog, id](int row) {
      Deliver([&dialog, id, row] { dialog.DoubleClickItem(id, row); });
    };
  }
}

void DialogWindow::Sync(Binding& binding) {
  const ui::Control& control = *binding.control;
  QWidget* widget = binding.widget;
  syncing_ = true;
  QSignalBlocker blocker(widget);
  if (widget->isEnabled() != control.IsWindowEnabled())
    widget->setEnabled(control.IsWindowEnabled());
  // A control cut off by a window made narrower than its template (the main window's
  // batch panel) must not answer its mnemonic or take the focus either.
  bool visible = control.IsWindowVisible() && widget->x() < width();
  if (widget->isHidden() == visible) widget->setVisible(visible);
  QString text = ToQt(control.GetWindowText());
  switch (control.kind()) {
    case ControlKind::kPicture:
      break;
    case ControlKind::kProgressBar: {
      auto* bar = static_cast<QProgressBar*>(widget);
      bar->setRange(std::min(control.lower(), control.upper()),
                    std::max(control.lower(), control.upper()));
      bar->setValue(control.GetPos());
      break;
    }
    case ControlKind::kGroupBox:
      static_cast<QGroupBox*>(widget)->setTitle(text);
      break;
    case ControlKind::kLabel:
      static_cast<QLabel*>(widget)->setText(text);
      break;
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
    case ControlKind::kPushButton: {
      auto* button = static_cast<QAbstractButton*>(widget);
      if (button->text() != text) button->setText(text);
      if (control.kind() == ControlKind::kCheckBox) button->setChecked(control.GetCheck() != 0);
      if (control.kind() == ControlKind::kRadioButton) radios_->Show(control);
      break;
    }
    case ControlKind::kEdit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      if (edit->text() != text) edit->setText(text);
      break;
    }
    case ControlKind::kDropDownList: {
      auto* combo = static_cast<QComboBox*>(widget);
      RefreshItems(binding, *combo);
      combo->setCurrentIndex(control.GetCurSel());
      break;
    }
    case ControlKind::kReportList:
      static_cast<ReportListView*>(widget)->Sync();
      break;
    case ControlKind::kBrowser:
      break;  // the Host's Navigate loads its pages
    case ControlKind::kListBox:
      static_cast<ListBoxView*>(widget)->Sync();
      break;
  }
  syncing_ = false;
}

void DialogWindow::RefreshItems(Binding& binding, QComboBox& widget) {
  if (binding.shownItemsVersion == binding.control->itemsVersion()) return;
  const std::vector<std::string>& items = binding.control->items();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts << ToQt(item);
  widget.clear();
  widget.addItems(texts);
  binding.shownItemsVersion = binding.control->itemsVersion();
}

QWidget* DialogWindow::WidgetFor(int controlId) const {
  for (const Binding& binding : bindings_) {
    if (binding.control->id() == controlId) return binding.widget;
  }
  return nullptr;
}

void DialogWindow::Deliver(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "olvex: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "olvex: unexpected failure\n");
  }
  Flush();
}

void DialogWindow::MarkDirty(const ui::Control& control) {
  // Shown in one go when the handler returns, so that filling a long list costs one refresh.
  if (dirty_.empty()) QTimer::singleShot(0, this, [this] { Flush(); });
  dirty_.insert(&control);
}

void DialogWindow::Flush() {
  if (dirty_.empty()) return;
  std::set<const ui::Control*> dirty;
  dirty.swap(dirty_);
  for (Binding& binding : bindings_) {
    if (dirty.count(binding.control)) Sync(binding);
  }
}

void DialogWindow::SetTimer(int timerId, unsigned elapseMs) {
  QTimer*& timer = timers_[timerId];
  if (!timer) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this,
            [this, timerId] { Deliver([this, timerId] { dialog_.Timer(timerId); }); });
  }
  timer->start(static_cast<int>(elapseMs));
}

void DialogWindow::KillTimer(int timerId) {
  auto it = timers_.find(timerId);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

void DialogWindow::AddSystemMenuItem(int command, const std::string& text) {
  systemMenu_.emplace_back(command, text);
}

void DialogWindow::ShowSystemMenu() {
  QMenu menu(this);
  QAction* close = menu.addAction(QStringLiteral("&Close"));
  close->setData(ui::kScClose);
  if (!systemMenu_.empty()) menu.addSeparator();
  for (const auto& [command, text] : systemMenu_) {
    menu.addAction(ToQt(text))->setData(command);
  }
  if (QAction* chosen = menu.exec(mapToGlobal(QPoint(0, 0)))) {
    int command = chosen->data().toInt();
    Deliver([this, command] { dialog_.SysCommand(command); });
  }
}

void DialogWindow::reject() {
  // Escape: the dialog's cancel, as its handlers see it.
  Deliver([this] { dialog_.Click(ui::IDCANCEL); });
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  // Enter presses the push button that has the focus, as in a Windows dialog, and the
  // default button only when the focus is elsewhere: Tab to "&Add" then Enter must not
  // press "&Use". (Our buttons are not Qt auto-default ones, so they pass Enter on to here.)
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  if (enter && plain && focused && focused->isVisible() && focused->isEnabled()) {
    focused->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the dialog decides; EndDialog closes the window
  Deliver([this] { dialog_.SysCommand(ui::kScClose); });
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  for (Binding& binding : bindings_) Sync(binding);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (drawFrame_) {
    QPainter frame(this);
    qDrawWinPanel(&frame, rect(), palette(), false);
  }
  painting_ = true;
  dialog_.Paint();
  painting_ = false;
}

void DialogWindow::PaintIcon(int x, int y, int iconResource) {
  if (!painting_) return;
  QPainter painter(this);
  painter.drawPixmap(x, y, QPixmap(ImageResource(iconResource)));
}

}  // namespace qtui
