#pragma once

#include "vcl/application.h"

// What the desktop knows the program by: its entry, its icon, its window class.
inline constexpr const char* kProgramName = "mokopon";

// Names the game and creates its six windows, hidden, in their fixed order; the first is the
// main window.
void StartGame(vcl::TApplication& application);
