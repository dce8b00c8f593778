#include "vcl/qt/button_widget.h"

#include <QPainter>

namespace vcl::qt {

namespace {

// Inside the frame and the button's two edges, a pixel apart from them.
constexpr int kDotsInset = 4;

}  // namespace

void ButtonWidget::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QPen pen(palette().color(QPalette::WindowText), 0);  // one pixel, on any screen scale
  painter.setPen(pen);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  pen.setDashPattern({1, 1});  // every other pixel
  painter.setPen(pen);
  painter.drawRect(rect().adjusted(kDotsInset, kDotsInset, -kDotsInset - 1, -kDotsInset - 1));
}

}  // namespace vcl::qt
