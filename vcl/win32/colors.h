#pragma once

#include <windows.h>

#include "vcl/graphics.h"

namespace vcl::win32 {

// Plain colours as they are; the system colours from the user's colour scheme.
COLORREF ToColorRef(TColor color);

}  // namespace vcl::win32
