// Takes the README's pictures of the game: plays through every window of the real program on a
// virtual screen with a window manager, and saves each window as the player sees it.
#include <cstdio>
#include <exception>
#include <thread>

#include "child_process.h"
#include "player.h"
#include "snapshot.h"
#include "x_server.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

constexpr auto kGame = 45s;
// Slow enough for a score a person could make, fast enough to clear both levels.
constexpr auto kPace = 500ms;
// A window manager may keep a new window beneath the one the player clicks at that moment, so
// the player's hands are off the play window when the result window opens.
constexpr auto kClickFor = 27s;

// Saves the play window once the game has gone on a while and enough pictures show at once.
class PlayShot {
 public:
  PlayShot(const XDisplay& display, const ShownWindow& window, std::size_t pictures,
           std::string path)
      : display_(display), window_(window), pictures_(pictures), path_(std::move(path)) {}

  void operator()(const std::vector<const Spot*>& showing) {
    if (taken_ || Clock::now() - started_ < 12s || showing.size() < pictures_) return;
    SavePng(display_, window_.outer, path_);
    taken_ = true;
  }
  bool taken() const { return taken_; }

 private:
  const XDisplay& display_;
  ShownWindow window_;
  std::size_t pictures_;
  std::string path_;
  Clock::time_point started_ = Clock::now();
  bool taken_ = false;
};

void Save(const XDisplay& display, const ShownWindow& window, const std::string& path) {
  SavePng(display, window.outer, path);
  std::printf("%s\n", path.c_str());
}

void Tour(const std::string& program, const std::string& dir) {
  XServer server(1024, 768);
  const std::vector<std::string> env{"DISPLAY=" + server.display(), "QT_QPA_PLATFORM",
                                     "WAYLAND_DISPLAY"};
  ChildProcess windowManager({"openbox"}, env);
  XDisplay display(server.display());
  Player player(display);
  // Give the window manager a moment to take over the screen before the game's windows map.
  std::this_thread::sleep_for(1s);
  ChildProcess game({program}, env);

  // A normal game left alone fails.
  const ShownWindow play = player.Await(kNormalPlay, 30s, "starting the program");
  player.Press(play, kNormalStart);
  player.Play(play, kHamsters, {}, {&kNormalFail}, kGame);
  const ShownWindow fail = player.Await(kNormalFail, 5s, "the normal game's time-up");
  Save(display, fail, dir + "/normal-fail.png");

  // Its retry, played to a clear.
  player.Press(fail, kNormalFailRetry);
  player.AwaitGone(kNormalFail, 5s, "pressing リトライ");
  std::this_thread::sleep_for(6s);  // the countdown
  PlayShot playShot(display, play, 4, dir + "/normal-play.png");
  player.Play(play, kHamsters, kHamsters, {&kNormalClear}, kGame, kPace, kClickFor,
              std::ref(playShot));
  if (!playShot.taken()) throw Failure("never saw four hamsters at once in the normal game");
  std::printf("%s/normal-play.png\n", dir.c_str());
  const ShownWindow clear = player.Await(kNormalClear, 5s, "the normal game's time-up");
  Save(display, clear, dir + "/normal-clear.png");

  // The hard level, left alone, fails.
  player.Press(clear, kNormalClearYes);
  const ShownWindow hard = player.Await(kHardPlay, 10s, "pressing はい");
  player.Press(hard, kHardStart);
  player.Play(hard, kFrogs, {}, {&kHardFail}, kGame);
  const ShownWindow hardFail = player.Await(kHardFail, 5s, "the hard game's time-up");
  Save(display, hardFail, dir + "/hard-fail.png");

  // Its retry, played to a clear without touching a Santa frog.
  player.Retry(hardFail, kHardFail, kHardFailRetry, hard, kBaseFrogs);
  PlayShot hardShot(display, hard, 6, dir + "/hard-play.png");
  player.Play(hard, kFrogs, kScoringFrogs, {&kHardClear}, kGame, kPace, kClickFor,
              std::ref(hardShot));
  if (!hardShot.taken()) throw Failure("never saw six frogs at once in the hard game");
  std::printf("%s/hard-play.png\n", dir.c_str());
  const ShownWindow hardClear = player.Await(kHardClear, 5s, "the hard game's time-up");
  Save(display, hardClear, dir + "/hard-clear.png");

  player.Press(hardClear, kHardClearEnd);
  if (!game.Wait(15s)) throw Failure("the program did not end on 終了");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM DIRECTORY\n", argv[0]);
    return 2;
  }
  try {
    Tour(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "FAILED: %s\n", e.what());
    return 1;
  }
  return 0;
}
