#pragma once

#include <string>

#include "vcl/graphics.h"

namespace vcl::web {

// A colour as CSS: plain colours as they are, the system colours as the page's own variables.
std::string ColorCss(TColor color);

// A font as the CSS font shorthand, naming the web fonts the page ships in place of the
// designed Japanese faces.
std::string FontCss(const TFont& font);

}  // namespace vcl::web
