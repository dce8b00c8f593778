// Writes down the game's windows as the Qt face builds them at start-up, for the floor that
// draws the same widgets without the layer:
//   bench_describe OUTPUT
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "benchmarks/window_description.h"
#include "tests/support/qt_game.h"
#include "vcl/vcl.h"

namespace {

// The colours in which a palette departs from the one it inherits.
PaletteColors Differences(const QPalette& palette, const QPalette& inherited) {
  PaletteColors colors;
  // Resolved colours are compared, so a colour set explicitly to the same value as the inherited
  // one is not recorded.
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

// Reads the state back from the live widget; the look serves to recognise pictures and to name
// their file. The last branch relies on the remaining controls being QLabels.
WidgetDescription Describe(const vcl::ControlLook& look, QWidget& widget) {
  WidgetDescription d;
  if (look.kind == vcl::ControlKind::Picture) {
    d.kind = WidgetDescription::Kind::Picture;
    // A look whose picture is "a" gives the resource path ":/pictures/a.bmp".
    d.picture = ":/pictures/" + QString::fromStdString(look.picture) + ".bmp";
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
  // isVisible() would be false for every child of a window not yet shown; isHidden() tells whether
  // the widget itself was hidden.
  d.visible = !widget.isHidden();
  d.enabled = widget.isEnabled();
  // A window remembers its focus child even while it is inactive, so this works for hidden windows
  // too.
  d.focused = widget.window()->focusWidget() == &widget;
  d.font = widget.font();
  // Needs a parent: the child inherits that palette, so only its own departures have to be stored.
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
  testing_support::QtGame game(application);
  application.MainForm()->Show();  // as Run() does before the loop starts
  game.presenter().Attach(application);

  ProgramDescription program;
  for (const QSize& size : QApplication::windowIcon().availableSizes()) {
    // One number is enough for a square icon; the reader rebuilds the size as width by width.
    program.iconSizes.append(size.width());
  }
  for (int w = 0; w < static_cast<int>(application.Forms().size()); ++w) {
    const QWidget& view = game.face().window(w);
    // A top-level window has no parent to inherit from, so the application's palette is the base
    // here.
    WindowDescription window{view.windowTitle(),
                             view.geometry(),
                             view.isVisible(),
                             view.autoFillBackground(),
                             view.font(),
                             Differences(view.palette(), QApplication::palette()),
                             {}};
    const auto& components = application.Forms()[w]->components();
    for (int c = 0; c < static_cast<int>(components.size()); ++c) {
      const auto look = vcl::LookOf(*components[c]);
      // Components without a look are skipped, but c still counts them, because control() is asked
      // by the component's position in the form.
      if (look) window.widgets.append(Describe(*look, *game.face().control(w, c)));
    }
    program.windows.append(window);
  }
  if (!WriteDescription(argv[1], program)) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
