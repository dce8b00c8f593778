#pragma once

#include <QPalette>

namespace vcl::qt {

// The system colours of the designed platform's light theme, which the design's own colours were
// chosen against and which the page draws with too.
const QPalette& ClassicPalette();

// Every window, button, box and error box drawn in those colours by Qt's own Fusion style,
// whatever the desktop's style, palette or colour scheme: a dark one would put the designed
// blue and navy on dark grey.
void UseClassicLook();

}  // namespace vcl::qt
