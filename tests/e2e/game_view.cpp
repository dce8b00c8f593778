/*
 * Recognises the game's windows and pictures from outside the program, by caption, frame size and
 * colour, and aims clicks at them. Find picks the listed window that fits a look; Showing and
 * Press then offset each spot by the corner of that window's client area. The Describe functions
 * put the same looks and windows into words. Nothing is kept between calls, so positions are as
 * old as the window passed in.
 */
#include "game_view.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr const WindowLook* kLooks[] = {&kNormalPlay, &kNormalFail, &kNormalClear,
                                        &kHardPlay,   &kHardFail,   &kHardClear};

std::string Place(const Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) +
         "," + std::to_string(r.y);
}

// Position is not compared, and each side may be off by 2 pixels: a width of 405 accepts 403 to
// 407. The normal windows share one caption, so size alone tells them apart.
bool Looks(const ShownWindow& window, const WindowLook& look) {
  return window.title == look.title && std::abs(window.outer.width - look.place.width) <= 2 &&
         std::abs(window.outer.height - look.place.height) <= 2;
}

}  // namespace

std::optional<ShownWindow> Find(const std::vector<ShownWindow>& shown, const WindowLook& look) {
  for (const ShownWindow& window : shown) {
    if (Looks(window, look)) return window;
  }
  return std::nullopt;
}

std::string Describe(const WindowLook& look) {
  return std::string(look.role) + " \"" + look.title + "\" (" + Place(look.place) + ")";
}

std::string Describe(const std::vector<ShownWindow>& shown) {
  if (shown.empty()) return "no window at all";
  std::string text;
  for (const ShownWindow& window : shown) {
    if (!text.empty()) text += "; ";
    std::string role = "a window";
    for (const WindowLook* look : kLooks) {
      if (Looks(window, *look)) role = look->role;
    }
    text += role + " \"" + window.title + "\" (" + Place(window.outer) + ")";
  }
  return text;
}

// The pointers lead into the caller's array, which must outlive the result; callers tell spots
// apart by address.
std::vector<const Spot*> Showing(const XDisplay& screen, const ShownWindow& window,
                                 std::span<const Spot> spots) {
  // Only the spots are read: the whole window, many times a second, cost the player a core.
  std::vector<const Spot*> showing;
  for (const Spot& spot : spots) {
    const Pixels pixels =
        screen.Grab({window.client.x + spot.place.x, window.client.y + spot.place.y,
                     spot.place.width, spot.place.height});
    // Only exact silver counts. A 57x65 picture has 3705 pixels, so it takes 371 silver ones to
    // show.
    const auto silver = std::count(pixels.rgb.begin(), pixels.rgb.end(), kSilver);
    // Every picture is at least a quarter silver; a tenth leaves room for a half-drawn frame.
    if (silver * 10 >= spot.place.width * spot.place.height) showing.push_back(&spot);
  }
  return showing;
}

void Press(const XDisplay& screen, const ShownWindow& window, const Spot& spot) {
  screen.Click(window.client.x + spot.place.x + spot.place.width / 2,
               window.client.y + spot.place.y + spot.place.height / 2);
}

// The condition is tested before the clock, so it is tried at least once even with a zero timeout.
bool Within(std::chrono::milliseconds timeout, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace e2e
