#pragma once

#include <vector>

#include "vcl/qt/window_widget.h"

namespace vcl::qt {

// Wayland lets no program place its windows, only say which window a window belongs to, and the
// compositor opens it over that one. A window designed to lie over one that is shown, as a result
// window over its level's play window, belongs to it; others belong to none. Elsewhere the windows
// open at their designed places and this changes nothing.
void BelongToTheWindowBelow(WindowWidget& shown, const std::vector<WindowWidget*>& windows);

}  // namespace vcl::qt
