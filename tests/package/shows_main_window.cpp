// Starts a command on a virtual screen of its own and waits for the game's main window, as a
// player who has just chosen the game from a menu would see it.
//   shows_main_window COMMAND [ARGUMENT...]
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/player.h"
#include "tests/e2e/x_server.h"

using namespace e2e;
using namespace std::chrono_literals;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> command(argv + 1, argv + argc);
  try {
    XServer server(1280, 800);
    XDisplay display(server.display());
    ChildProcess game(command,
                      {"DISPLAY=" + server.display(), "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"});
    // A program that ends at once fails at once, with how it ended.
    std::optional<Ending> ending;
    Within(30s, [&] {
      ending = game.Wait(0ms);
      return ending || Find(display.Windows(), kNormalPlay);
    });
    if (ending) throw Failure(command[0] + " " + ending->Describe() + " before its window showed");
    Player(display).Await(kNormalPlay, 5s, "starting " + command[0]);
    if ((ending = game.Wait(0ms))) {
      throw Failure(command[0] + " " + ending->Describe() + " as soon as its window showed");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "FAILED: %s\n", e.what());
    return 1;
  }
  std::printf("%s showed %s\n", command[0].c_str(), Describe(kNormalPlay).c_str());
  return 0;
}
