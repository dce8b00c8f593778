// Writes down the game's windows as the Qt face builds them at start-up, for the floor that
// draws the same widgets without the layer:
//   bench_describe OUTPUT
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "benchmarks/game_on.h"
#include "benchmarks/window_description.h"
#include "vcl/qt/form_view.h"
#include "vcl/qt/qt_platform.h"
#include "vcl/vcl.h"

namespace {

// The colours in which a palette departs from the one it inherits.
PaletteColors Differences(const QPalette& palette, const QPalette& inherited) {
  PaletteColors colors;
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto g = QPalette::ColorGroup(group);
      const auto r = QPalette::ColorRole(role);
      if (palette.color(g, r) != inherited.color(g, r)) {
        colors.append({quint8(group), quint8(role), palette.color(g, r)});
      }
    }
  }
  return colors;
}

WidgetDescription Describe(const vcl::TControl& control, QWidget& widget) {
  WidgetDescription d;
  if (auto* image = dynamic_cast<const vcl::TImage*>(&control)) {
    d.kind = WidgetDescription::Kind::Picture;
    d.picture = ":/pictures/" + QString::fromStdString(image->picture()) + ".bmp";
  } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    d.kind = WidgetDescription::Kind::Button;
    d.text = button->text();
  } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    d.kind = WidgetDescription::Kind::Edit;
    d.text = edit->text();
  } else {
    d.kind = WidgetDescription::Kind::Label;
    d.text = qobject_cast<QLabel*>(&widget)->text();
  }
  d.geometry = widget.geometry();
  d.visible = !widget.isHidden();
  d.enabled = widget.isEnabled();
  d.focused = widget.window()->focusWidget() == &widget;
  d.font = widget.font();
  d.colors = Differences(widget.palette(), widget.parentWidget()->palette());
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  vcl::TApplication application;
  auto& platform = StartGameOn<vcl::qt::QtPlatform>(application);
  application.MainForm()->Show();  // as Run() does before the loop starts
  platform.Attach(application);

  ProgramDescription program;
  for (const QSize& size : QApplication::windowIcon().availableSizes()) {
    program.iconSizes.append(size.width());
  }
  for (const auto& view : platform.views()) {
    WindowDescription window{view->windowTitle(),
                             view->geometry(),
                             view->isVisible(),
                             view->autoFillBackground(),
                             view->font(),
                             Differences(view->palette(), QApplication::palette()),
                             {}};
    for (const auto& component : view->form().components()) {
      auto* control = dynamic_cast<const vcl::TControl*>(component.get());
      QWidget* widget = control == nullptr ? nullptr : view->widgetFor(*control);
      if (widget != nullptr) window.widgets.append(Describe(*control, *widget));
    }
    program.windows.append(window);
  }
  if (!WriteDescription(argv[1], program)) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
