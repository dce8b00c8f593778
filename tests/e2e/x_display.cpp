#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// Gives an empty string when the property is missing or is not UTF-8 text, which Collect takes as
// a sign to search deeper.
std::string Title(Display* display, Window window) {
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

// left, right, top, bottom. Without a window manager: a frame the program keeps around its X
// window but nothing draws (Wine's: E2E_FRAME_EXTENTS="3,3,22,3"), else none.
std::vector<long> FrameExtents(Display* display, Window window) {
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> result(4, 0);
  if (const char* own = std::getenv("E2E_FRAME_EXTENTS")) {
    // A number that cannot be parsed leaves its entry and those after it at 0.
    std::sscanf(own, "%ld,%ld,%ld,%ld", &result[0], &result[1], &result[2], &result[3]);
  }
  if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands over 32-bit property items as an array of long, even where long has 64 bits. A
    // full set of four replaces the values from the environment.
    if (count == 4) result.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + 4);
    XFree(data);
  }
  return result;
}

}  // namespace

XDisplay::XDisplay(const std::string& display) {
  // A window can go away between two questions about it; that is an answer, not a fault.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + display);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    throw std::runtime_error("display " + display + " has no XTest: no real pointer");
  }
}

XDisplay::~XDisplay() {
  XCloseDisplay(display_);
}

std::vector<ShownWindow> XDisplay::Windows() const {
  std::vector<ShownWindow> found;
  Collect(DefaultRootWindow(display_), found);
  return found;
}

// A window manager puts each program window inside a frame of its own, so look a few levels
// down for viewable windows that carry a caption.
void XDisplay::Collect(Window window, std::vector<ShownWindow>& found) const {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, children[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    std::string title = Title(display_, children[i]);
    // A caption ends the descent, so child windows inside a captioned window are not listed.
    if (title.empty()) {
      Collect(children[i], found);
      continue;
    }
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame; this turns the
    // window's own corner into root coordinates.
    XTranslateCoordinates(display_, children[i], root, 0, 0, &x, &y, &child);
    const std::vector<long> e = FrameExtents(display_, children[i]);
    const Rect client{x, y, attributes.width, attributes.height};
    // With extents 3,3,22,3 a 200x100 client at 103,122 gets an outer rectangle of 206x125 at
    // 100,100.
    const Rect outer{x - static_cast<int>(e[0]), y - static_cast<int>(e[2]),
                     client.width + static_cast<int>(e[0] + e[1]),
                     client.height + static_cast<int>(e[2] + e[3])};
    found.push_back({children[i], std::move(title), client, outer});
  }
  if (children != nullptr) XFree(children);
}

Pixels XDisplay::Grab(const Rect& area) const {
  Pixels pixels{area, {}};
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y, area.width,
                            area.height, AllPlanes, ZPixmap);
  // An area that reaches beyond the screen also ends here, since the X error itself is ignored.
  if (image == nullptr) throw std::runtime_error("cannot read the screen");
  pixels.rgb.reserve(static_cast<std::size_t>(area.width) * area.height);
  // The player looks many times a second: a call per pixel would cost it much of a core.
  const bool plain = std::endian::native == std::endian::little && image->bits_per_pixel == 32 &&
                     image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                     image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int y = 0; y < area.height; ++y) {
    if (plain) {
      // Rows are found through bytes_per_line because they may be padded at the end.
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
      pixels.rgb.insert(pixels.rgb.end(), row, row + area.width);
    } else {
      for (int x = 0; x < area.width; ++x) pixels.rgb.push_back(XGetPixel(image, x, y));
    }
  }
  // The fourth byte of a 32-bit pixel carries no colour and may hold anything; clearing it lets
  // pixels be compared as 0xRRGGBB.
  for (std::uint32_t& pixel : pixels.rgb) pixel &= 0xFFFFFF;
  XDestroyImage(image);
  return pixels;
}

void XDisplay::Click(int x, int y) const {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  // Sends the queued events and waits until the server has handled them, though not until the
  // program has reacted.
  XSync(display_, False);
}

bool AwaitWindowManager(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  bool ready = false;
  for (int i = 0; i < 100 && !ready; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    ready = count == 1;
    if (data != nullptr) XFree(data);
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  XCloseDisplay(x);
  return ready;
}

}  // namespace e2e
