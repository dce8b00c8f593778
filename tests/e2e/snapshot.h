#pragma once

#include <string>

#include "x_display.h"

namespace e2e {

// Writes what the screen shows in that area to a PNG file, through ImageMagick's convert.
void SavePng(const XDisplay& display, const Rect& area, const std::string& path);

}  // namespace e2e
