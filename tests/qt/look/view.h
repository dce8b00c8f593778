#pragma once

#include "tests/support/qt_game.h"

namespace look {

// A window as Qt draws it: its form, its top-level widget and its controls' widgets.
struct View {
  const vcl::TForm& form;
  vcl::qt::WindowWidget& widget;
  const testing_support::QtGame& game;
  QWidget* widgetFor(const vcl::TControl& control) const { return game.WidgetOf(control); }
};

}  // namespace look
