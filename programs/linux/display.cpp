#include "programs/linux/display.h"

#include <cstdio>
#include <cstdlib>

void ChooseLinuxDisplay(const std::string& programName) {
  const bool chosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
  const bool x11 = std::getenv("DISPLAY") != nullptr;
  const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (!chosen && !x11 && !wayland) {
    std::fprintf(stderr, "%s: no display to open the game's windows on (DISPLAY is not set)\n",
                 programName.c_str());
    std::exit(1);
  }
  // The windows open at designed screen places, which a Wayland compositor does not allow;
  // XWayland does, so prefer it wherever the session offers it.
  if (!chosen && wayland && x11) setenv("QT_QPA_PLATFORM", "xcb", 1);
}
