#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

#include "game_view.h"

namespace e2e {

using Clock = std::chrono::steady_clock;

// What went wrong, told as what the player saw.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double Seconds(Clock::duration d);

// A player at the screen: waits for windows, presses buttons, clicks pictures.
class Player {
 public:
  explicit Player(const XDisplay& display) : display_(display) {}

  // The window once it is on the screen at its designed place. `after` says what the player did.
  ShownWindow Await(const WindowLook& look, std::chrono::milliseconds timeout,
                    const std::string& after) const;
  void AwaitGone(const WindowLook& look, std::chrono::milliseconds timeout,
                 const std::string& after) const;
  void Press(const ShownWindow& window, const Spot& button) const;
  // Presses リトライ in the result window, then waits for it to go, for the countdown to clear
  // the play window's pictures away and for the next game to show them again. Returns the
  // seconds from the press to the next game's first picture.
  double Retry(const ShownWindow& result, const WindowLook& look, const Spot& retry,
               const ShownWindow& play, std::span<const Spot> spots) const;

  struct Round {
    const WindowLook* ended = nullptr;  // the window that opened at the end
    Clock::duration lasted{};
    int clicks = 0;
    std::set<const Spot*> seen;  // every watched picture that showed at least once
  };
  // Watches the pictures of a game and clicks every one among `click` that shows, again and
  // again, a look every `pace`, until one of `ends` opens. It stops clicking after `clickFor`.
  // `look` is called with what shows before it is clicked.
  Round Play(const ShownWindow& window, std::span<const Spot> watch, std::span<const Spot> click,
             std::initializer_list<const WindowLook*> ends, std::chrono::milliseconds timeout,
             std::chrono::milliseconds pace = std::chrono::milliseconds(30),
             Clock::duration clickFor = Clock::duration::max(),
             const std::function<void(const std::vector<const Spot*>&)>& look = {}) const;

 private:
  const XDisplay& display_;
};

}  // namespace e2e
