#include "vcl/qt/colors.h"

#include "vcl/qt/classic_look.h"

namespace vcl::qt {

QColor ToQColor(TColor color) {
  if (color == clBtnFace) return ClassicPalette().color(QPalette::Button);
  if (color == clWindowText) return ClassicPalette().color(QPalette::WindowText);
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace vcl::qt
