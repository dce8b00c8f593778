// The yardsticks for the game's start-up and memory: plain Qt programs, with no layer and no game
// code, that put the game's windows on the screen from the description bench_describe wrote.
//   bench_startup_floor DESCRIPTION widgets   the same six windows, widgets, fonts, colours,
//                                             pictures and icon: what the layer adds is the rest
//   bench_startup_floor DESCRIPTION empty     six empty windows of the same captions and places
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "benchmarks/first_paint.h"
#include "benchmarks/window_description.h"

namespace {

void ApplyColors(QWidget& widget, const PaletteColors& colors) {
  QPalette palette = widget.palette();
  for (const PaletteColor& c : colors) {
    palette.setColor(QPalette::ColorGroup(c.group), QPalette::ColorRole(c.role), c.color);
  }
  widget.setPalette(palette);
}

QWidget* Build(const WidgetDescription& d, QWidget* parent) {
  using Kind = WidgetDescription::Kind;
  switch (d.kind) {
    case Kind::Label:
      return new QLabel(d.text, parent);
    case Kind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setPixmap(QPixmap(d.picture));
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return picture;
    }
    case Kind::Button:
      return new QPushButton(d.text, parent);
    case Kind::Edit:
      return new QLineEdit(d.text, parent);
  }
  return nullptr;
}

// Returns the widget that takes the focus when the window shows, if any.
QWidget* Fill(QWidget& window, const WindowDescription& d) {
  QWidget* focus = nullptr;
  window.setAutoFillBackground(d.fillsBackground);
  ApplyColors(window, d.colors);
  window.setFont(d.font);
  for (const WidgetDescription& w : d.widgets) {
    QWidget* widget = Build(w, &window);
    widget->setFont(w.font);
    ApplyColors(*widget, w.colors);
    widget->setGeometry(w.geometry);
    widget->setVisible(w.visible);
    widget->setEnabled(w.enabled);
    if (w.focused) focus = widget;
  }
  return focus;
}

}  // namespace

int main(int argc, char** argv) {
  const bool widgets = argc == 3 && std::strcmp(argv[2], "widgets") == 0;
  if (argc != 3 || (!widgets && std::strcmp(argv[2], "empty") != 0)) {
    std::fprintf(stderr, "usage: %s DESCRIPTION widgets|empty\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  ProgramDescription program;
  if (!ReadDescription(argv[1], program)) {
    std::fprintf(stderr, "could not read %s\n", argv[1]);
    return 1;
  }
  if (widgets) {
    QIcon icon;
    for (int size : program.iconSizes) {
      icon.addFile(QString(":/icon/mokopon-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
  }
  struct Window {
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QWidget* focus = nullptr;
    bool visible = false;
  };
  std::vector<Window> windows(program.windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const WindowDescription& d = program.windows[i];
    Window& window = windows[i];
    window.widget->setWindowTitle(d.title);
    window.widget->setGeometry(d.geometry);
    window.visible = d.visible;
    if (widgets) window.focus = Fill(*window.widget, d);
  }
  QuitAfterFirstPaint();
  for (Window& window : windows) {
    if (!window.visible) continue;
    window.widget->show();
    window.widget->raise();
    window.widget->activateWindow();
    if (window.focus != nullptr) window.focus->setFocus();
  }
  return app.exec();
}
