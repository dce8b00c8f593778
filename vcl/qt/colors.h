#pragma once

#include <QColor>

#include "vcl/graphics.h"

namespace vcl::qt {

// Plain colours as they are; the system colours from the desktop's palette.
QColor ToQColor(TColor color);

}  // namespace vcl::qt
