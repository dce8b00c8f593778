#pragma once

#include <QColor>

#include "vcl/graphics.h"

namespace vcl::qt {

// Plain colours as they are; the system colours as the designed platform's light theme gives
// them, whatever the desktop's.
QColor ToQColor(TColor color);

}  // namespace vcl::qt
