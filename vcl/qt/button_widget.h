#pragma once

#include <QPushButton>

namespace vcl::qt {

// A push button drawn by the desktop's style, with the designed platform's marks of the focus on
// top, which no style of Qt's draws alike and some never: the focused button is the one Enter
// presses, framed in the window's text colour as the default button is, with a dotted rectangle
// inside its edges.
class ButtonWidget final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vcl::qt
