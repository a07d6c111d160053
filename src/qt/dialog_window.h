// One running dialog as a QDialog: a widget per control of its template, placed in pixels
// from dialog units, kept in step with the controls' state in both directions.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/dialog.h"

class QComboBox;
class QTimer;

namespace qtui {

class RadioGroups;

class DialogWindow : public QDialog {
 public:
  DialogWindow(ui::Dialog& dialog, QWidget* parent);

  ui::Dialog& dialog() const { return dialog_; }
  const ui::BaseUnits& baseUnits() const { return base_; }
  QWidget* WidgetFor(int controlId) const;

  // Runs what the user's action starts, then shows what it changed. Nothing a handler
  // throws may cross Qt's event loop.
  void Deliver(const std::function<void()>& action);
  void MarkDirty(const ui::Control& control);
  void Flush();

  void SetTimer(int timerId, unsigned elapseMs);
  void KillTimer(int timerId);
  void AddSystemMenuItem(int command, const std::string& text);
  void PaintIcon(int x, int y, int iconResource);

  // Fonts of the templates: "MS Sans Serif" is not on every system; its nearest sans serif
  // stands in, at the template's point size.
  static QFont TemplateFont(const ui::DialogTemplate& layout);
  static ui::BaseUnits BaseUnitsOf(const QFont& font);

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Binding {
    const ui::Control* control;
    QWidget* widget;
    unsigned long long shownItemsVersion = ~0ull;
  };

  void ApplyWindowStyle(unsigned style);
  void CreateWidgets();
  QWidget* CreateWidget(const ui::Control& control);
  QWidget* CreateBrowser();
  void Connect(Binding& binding);
  void Sync(Binding& binding);
  // Shows a drop-down list's items again only when they changed since they were last shown.
  void RefreshItems(Binding& binding, QComboBox& widget);
  QRect ToPixels(const ui::ControlTemplate& layout) const;
  void ShowSystemMenu();

  ui::Dialog& dialog_;
  QFont font_;
  ui::BaseUnits base_;
  std::vector<Binding> bindings_;
  RadioGroups* radios_ = nullptr;
  std::set<const ui::Control*> dirty_;
  bool syncing_ = false;
  bool painting_ = false;
  bool bringToFront_ = false;
  bool drawFrame_ = false;
  std::map<int, QTimer*> timers_;
  std::vector<std::pair<int, std::string>> systemMenu_;
};

}  // namespace qtui
