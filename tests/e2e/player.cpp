/*
 * Drives the game's windows the way a person would, by looking at the screen over and over and
 * sending real clicks. The waiting methods poll until the screen shows the wanted state, and throw
 * a Failure that describes the last look when time runs out. A caller finds a window with Await,
 * hands the result to Press, Play or Retry, and gets back what was measured. No state is kept
 * between calls beyond the display, so a window's position is the one it had when it was found.
 */
#include "player.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

// Keeps the fraction: 1500 ms gives 1.5, where a cast to whole seconds would give 1.
double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

namespace {

std::string Where(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y);
}

}  // namespace

ShownWindow Player::Await(const WindowLook& look, std::chrono::milliseconds timeout,
                          const std::string& after) const {
  // A window manager may show a window first and move it to its place a moment later.
  std::optional<ShownWindow> found;
  std::vector<ShownWindow> shown;
  // Both variables live outside the lambda and are replaced at every look, so after a timeout they
  // tell a misplaced window from a missing one. Only the top left corner is compared, not the
  // size.
  const bool placed = Within(timeout, [&] {
    shown = display_.Windows();
    found = Find(shown, look);
    return found && found->outer.x == look.place.x && found->outer.y == look.place.y;
  });
  if (placed) return *found;
  if (found) {
    throw Failure(std::string(look.role) + " opened at " + Where(found->outer) +
                  " instead of its place " + Where(look.place));
  }
  throw Failure("after " + after + ", " + Describe(look) + " did not open within " +
                std::to_string(timeout.count() / 1000) + " s; the screen showed " +
                Describe(shown));
}

double Player::Retry(const ShownWindow& result, const WindowLook& look, const Spot& retry,
                     const ShownWindow& play, std::span<const Spot> spots) const {
  // Taken before the press, so the result includes the time the window needs to close and the
  // whole countdown.
  const auto retried = Clock::now();
  Press(result, retry);
  // Until it goes, the result window hides pictures that the last game left showing.
  AwaitGone(look, 5s, "pressing リトライ");
  // The countdown's first tick clears the pictures away; its fifth starts the next game. The
  // area the result window uncovered may show stale pixels until the game repaints it, so
  // the pictures count as gone only when two looks half a second apart agree.
  const auto gone = [&] { return Showing(display_, play, spots).empty(); };
  if (!Within(3s, [&] {
        if (!gone()) return false;
        std::this_thread::sleep_for(500ms);
        return gone();
      })) {
    throw Failure("pictures from the last game still showed 3 s after pressing リトライ");
  }
  // This wait means something only after the one above: a picture left from the last game would
  // end it at once.
  if (!Within(15s, [&] { return !Showing(display_, play, spots).empty(); })) {
    throw Failure("no picture showed within 15 s of pressing リトライ: the game did not restart");
  }
  return Seconds(Clock::now() - retried);
}

void Player::AwaitGone(const WindowLook& look, std::chrono::milliseconds timeout,
                       const std::string& after) const {
  std::vector<ShownWindow> shown;
  if (!Within(timeout, [&] {
        shown = display_.Windows();
        return !Find(shown, look);
      })) {
    throw Failure("after " + after + ", " + look.role + " was still open " +
                  std::to_string(timeout.count() / 1000) + " s later; the screen showed " +
                  Describe(shown));
  }
}

void Player::Press(const ShownWindow& window, const Spot& button) const {
  // The qualifier is needed: inside the class, plain Press finds this two-argument member and
  // hides the free function.
  e2e::Press(display_, window, button);
}

Player::Round Player::Play(const ShownWindow& window, std::span<const Spot> watch,
                           std::span<const Spot> click,
                           std::initializer_list<const WindowLook*> ends,
                           std::chrono::milliseconds timeout, std::chrono::milliseconds pace,
                           Clock::duration clickFor,
                           const std::function<void(const std::vector<const Spot*>&)>& look) const {
  Round round;
  const auto start = Clock::now();
  while (round.ended == nullptr) {
    const std::vector<ShownWindow> shown = display_.Windows();
    // Looked for before the timeout and before any click, so an end window that is already open
    // wins over both.
    for (const WindowLook* end : ends) {
      if (Find(shown, *end)) round.ended = end;
    }
    if (round.ended != nullptr) break;
    if (Clock::now() - start > timeout) {
      throw Failure("the game was still on " + std::to_string(timeout.count() / 1000) +
                    " s after it started; the screen showed " + Describe(shown));
    }
    const std::vector<const Spot*> showing = Showing(display_, window, watch);
    round.seen.insert(showing.begin(), showing.end());
    if (look) look(showing);
    // Past clickFor the loop still looks and records what shows; it only stops clicking.
    const bool clicking = Clock::now() - start < clickFor;
    for (const Spot* spot : showing) {
      if (clicking &&
          std::any_of(click.begin(), click.end(), [&](const Spot& s) { return &s == spot; })) {
        e2e::Press(display_, window, *spot);
        ++round.clicks;
      }
    }
    std::this_thread::sleep_for(pace);
  }
  // Includes up to one pace and one look beyond the moment the window really opened.
  round.lasted = Clock::now() - start;
  return round;
}

}  // namespace e2e
