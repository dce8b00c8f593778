/*
 * Converts layer colours to Qt's, reading the palette afresh at each call, so colours converted
 * earlier miss later palette changes.
 */
#include "vcl/qt/colors.h"

#include <QApplication>
#include <QPalette>

namespace vcl::qt {

QColor ToQColor(TColor color) {
  if (color == clBtnFace) return QApplication::palette().color(QPalette::Button);
  if (color == clWindowText) return QApplication::palette().color(QPalette::WindowText);
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace vcl::qt
