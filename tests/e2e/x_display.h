#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// A window as the player sees it: its caption, its inside, and its whole frame.
struct ShownWindow {
  Window id = 0;
  std::string title;
  Rect client;  // in screen coordinates
  Rect outer;   // the client with the window manager's frame, if there is one
};

// Pixels of a screen area, 0xRRGGBB each.
struct Pixels {
  Rect area;
  std::vector<std::uint32_t> rgb;
  std::uint32_t at(int x, int y) const { return rgb[y * area.width + x]; }
};

// The X display as a player meets it: what is on the screen, and a real pointer.
class XDisplay {
 public:
  explicit XDisplay(const std::string& display);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  std::vector<ShownWindow> Windows() const;
  Pixels Grab(const Rect& area) const;
  // Moves the pointer there, presses and releases the left button.
  void Click(int x, int y) const;

 private:
  void Collect(Window window, std::vector<ShownWindow>& found) const;

  Display* display_ = nullptr;
};

// Whether a window manager has taken the screen, as it does once it names itself on the root
// window, within 10 s.
bool AwaitWindowManager(const std::string& display);

}  // namespace e2e
