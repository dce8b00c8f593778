// Plays the built game on a virtual screen with a real pointer, as a player would: clears the
// normal level, takes on the hard level, fails it, retries, and ends the program.
#include <cstdio>
#include <exception>

#include "child_process.h"
#include "player.h"
#include "x_server.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

// A game lasts 30 one-second ticks; a result that opens much sooner cut the game short. A little
// longer is the machine's: the timers merge the ticks a starved program misses, as the toolkit's
// timers do. Half as long again is a clock held back, as the player's clicks once held it on
// Windows.
constexpr auto kShortestGame = 28s;
constexpr auto kLongestGame = 45s;

// Walks the array, not the set, so the names come out in the array's order and not by address.
// Spots are matched by address, so the set must point into that same array.
std::string Names(const std::set<const Spot*>& spots, std::span<const Spot> among) {
  std::string names;
  for (const Spot& spot : among) {
    if (!spots.contains(&spot)) continue;
    names += names.empty() ? "" : ", ";
    names += spot.name;
  }
  return names.empty() ? "none" : names;
}

// Clicks hamsters until a result window opens. The outcome is checked first, then the length, then
// the pictures, so a lost game is reported as lost and not as a missing hamster.
void ClearNormalLevel(const XDisplay& display, const Player& player) {
  const ShownWindow play = player.Await(kNormalPlay, 30s, "starting the program");
  if (const auto shown = display.Windows(); shown.size() != 1) {
    throw Failure("the program opened with more than its play window: " + Describe(shown));
  }
  player.Press(play, kNormalStart);
  const Player::Round round =
      player.Play(play, kHamsters, kHamsters, {&kNormalClear, &kNormalFail}, kLongestGame);
  if (round.ended == &kNormalFail) {
    throw Failure("clicked " + std::to_string(round.clicks) +
                  " hamsters that showed on the screen, yet " + Describe(kNormalFail) +
                  " opened, not the clear window");
  }
  if (round.lasted < kShortestGame) {
    throw Failure("the normal game ended after " + std::to_string(Seconds(round.lasted)) +
                  " s instead of 30 s");
  }
  // These are the last two elements of kHamsters itself, not copies, so their addresses match what
  // the round recorded as seen.
  for (const Spot& bonus : kBonusHamsters) {
    if (!round.seen.contains(&bonus)) {
      throw Failure(std::string(bonus.name) + " never showed in a game cleared with " +
                    std::to_string(round.clicks) +
                    " clicks; hamsters seen: " + Names(round.seen, kHamsters));
    }
  }
  std::printf("normal level cleared in %.1f s with %d clicks on hamsters\n", Seconds(round.lasted),
              round.clicks);
}

// Lets a hard game run out with an empty list of spots to click, so the score stays at 0 and the
// fail window has to open. It serves both the first game and the retried one; how only words the
// messages. The fail window it returns is what the next step presses a button on.
ShownWindow FailHardGame(const Player& player, const ShownWindow& play, const std::string& how) {
  const Player::Round round =
      player.Play(play, kFrogs, {}, {&kHardFail, &kHardClear}, kLongestGame);
  if (round.ended == &kHardClear) {
    throw Failure("without a single click, " + Describe(kHardClear) + " opened after " + how);
  }
  if (round.lasted < kShortestGame) {
    throw Failure("the hard game after " + how + " ended after " +
                  std::to_string(Seconds(round.lasted)) + " s instead of 30 s");
  }
  for (const Spot& base : kBaseFrogs) {
    if (!round.seen.contains(&base)) {
      throw Failure(std::string(base.name) + " never showed in the hard game after " + how +
                    "; frogs seen: " + Names(round.seen, kFrogs));
    }
  }
  // The last four of kFrogs: the two that join at 21 and the two that cost points. None of them
  // may show while the score is 0.
  for (const Spot& late : kLateFrogs) {
    if (round.seen.contains(&late)) {
      throw Failure(std::string(late.name) + " showed in the hard game after " + how +
                    " with a score of 0");
    }
  }
  std::printf("hard game after %s failed after %.1f s\n", how.c_str(), Seconds(round.lasted));
  return player.Await(kHardFail, 5s, "the hard game's time-up");
}

// The wait runs from the press to the first frogs. The limit sits a second under the five-second
// countdown to allow for imprecise timing: 4.2 s passes, 3.9 s fails.
void RetryHardGame(const Player& player, const ShownWindow& play, const ShownWindow& fail) {
  const double waited = player.Retry(fail, kHardFail, kHardFailRetry, play, kBaseFrogs);
  if (waited < 4.0) {
    throw Failure("frogs showed again " + std::to_string(waited) +
                  " s after pressing リトライ, before the five-second countdown was over");
  }
  std::printf("the hard game restarted %.1f s after リトライ\n", waited);
}

// The order of these locals matters. The game needs the server's display name to start, and since
// locals are destroyed in reverse, it is stopped before the display and the server go away, also
// when a Failure is thrown midway. The two bare names are removed from the game's environment, so
// that settings of the desktop running the test can't steer Qt away from the virtual screen.
void Run(const char* program) {
  XServer server(1280, 800);
  XDisplay display(server.display());
  Player player(display);
  ChildProcess game({program},
                    {"DISPLAY=" + server.display(), "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"});

  ClearNormalLevel(display, player);
  const ShownWindow clear = player.Await(kNormalClear, 5s, "the normal game's time-up");
  player.Press(clear, kNormalClearYes);
  const ShownWindow hard = player.Await(kHardPlay, 10s, "pressing はい");
  // The hard window opening is not enough: both normal windows must also have closed before the
  // hard game starts.
  player.AwaitGone(kNormalPlay, 5s, "pressing はい");
  player.AwaitGone(kNormalClear, 5s, "pressing はい");

  player.Press(hard, kHardStart);
  const ShownWindow fail = FailHardGame(player, hard, "pressing スタート");
  RetryHardGame(player, hard, fail);
  const ShownWindow failAgain = FailHardGame(player, hard, "the retry");

  player.Press(failAgain, kHardFailEnd);
  // Once the ending is known, the destructor's Stop() does nothing; if the wait runs out, that
  // destructor ends the program after the Failure is thrown.
  const std::optional<Ending> ending = game.Wait(15s);
  if (!ending) {
    throw Failure("the program was still running 15 s after pressing 終了; the screen showed " +
                  Describe(display.Windows()));
  }
  // A crash counts as a failure as much as a nonzero exit code does; code holds the signal's
  // number when exited is false.
  if (!ending->exited || ending->code != 0) {
    throw Failure("after pressing 終了 the program " + ending->Describe());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  // Catching here makes sure the stack unwinds, so that Run's destructors stop the game before the
  // test exits with 1. A wrong command line exits with 2 instead.
  try {
    Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "FAILED: %s\n", e.what());
    return 1;
  }
  std::puts("played through: normal clear, はい, hard fail, リトライ, hard fail, 終了");
  return 0;
}
