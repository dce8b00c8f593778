#pragma once

#include <string>

// On Linux, a desktop session is X11 or Wayland: ends the program with a message when there is
// neither, and prefers XWayland where both are offered. Elsewhere Qt finds its own display.
void ChooseLinuxDisplay(const std::string& programName);
