#include "vcl/qt/accessibility.h"

#include <QAccessibleWidget>

#include "vcl/qt/window_widget.h"

namespace vcl::qt {

namespace {

QAccessibleInterface* FrameOf(const QString&, QObject* object) {
  auto* window = dynamic_cast<WindowWidget*>(object);
  return window == nullptr ? nullptr : new QAccessibleWidget(window, QAccessible::Window);
}

}  // namespace

void ExposeWindowsAsFrames() {
  static const bool installed = (QAccessible::installFactory(FrameOf), true);
  (void)installed;
}

}  // namespace vcl::qt
