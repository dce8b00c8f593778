#include "vcl/qt/wayland_owner.h"

#include <QGuiApplication>
#include <QRect>
#include <QWindow>

namespace vcl::qt {

namespace {

QRect Designed(const WindowWidget& window) {
  const TBounds& b = window.designedPlace();
  return QRect(b.left, b.top, b.width, b.height);
}

}  // namespace

void BelongToTheWindowBelow(WindowWidget& shown, const std::vector<WindowWidget*>& windows) {
  if (!QGuiApplication::platformName().startsWith("wayland")) return;
  const QRect place = Designed(shown);
  const WindowWidget* below = nullptr;
  for (const WindowWidget* other : windows) {
    const QRect under = Designed(*other);
    if (other != &shown && other->isVisible() && under.contains(place.center())) below = other;
  }
  shown.winId();  // the window the compositor will be told of, made before it is shown
  shown.windowHandle()->setTransientParent(below == nullptr ? nullptr : below->windowHandle());
}

}  // namespace vcl::qt
