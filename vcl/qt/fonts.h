#pragma once

#include <QFont>

#include "vcl/graphics.h"

namespace vcl::qt {

// The designed Japanese faces mapped to fonts installed from Debian, with a Japanese fallback so
// that no character is drawn as a missing glyph.
QFont ToQFont(const TFont& font);

}  // namespace vcl::qt
