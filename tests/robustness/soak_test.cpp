#include <gtest/gtest.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "normal/control.h"
#include "normal/display.h"
#include "tests/support/qt_game.h"
#include "vcl/vcl.h"

namespace {

using testing_support::QtGame;

// Resident memory of this process, in KiB.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes the program holds allocated. Resident memory is no measure of a leak: the allocator keeps
// freed pages and lets them grow ragged, so it creeps by about 1 MiB over twenty games with a
// heap that stays the same to the byte.
long HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<long>(mallinfo2().uordblks);
#endif
}

int GamesWanted() {
  const char* games = std::getenv("MOKOPON_SOAK_GAMES");
  return games != nullptr ? std::stoi(games) : 20;
}

// Plays games back to back through the real widgets, as a player at the screen would: hits
// hamsters up to a failing score, types over the score box once a game and dismisses the error
// box that follows, then retries and starts at once.
class Player {
 public:
  Player(const QtGame& game, int games) : game_(game), games_(games) {}

  void Step() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
        ++errorBoxes;
        box->button(QMessageBox::Ok)->click();
      }
    }
    if (Form2->visible()) return GameOver();
    if (!Form1->Timer3->enabled()) return;
    vcl::TImage* shown = nullptr;
    for (vcl::TImage* picture : {Form1->Image1, Form1->Image2, Form1->Image3}) {
      if (picture->visible()) shown = picture;
    }
    if (shown == nullptr) return;
    if (!typed_ && Form1->SpinEdit1->value() <= 20) {
      // Typed over, the score box fails the next hit's reading; the next pop-up mends it.
      typed_ = true;
      QTest::keyClicks(game_.WidgetOf(*Form1->Edit1), "x");
    } else if (Form1->SpinEdit2->value() >= 30) {
      return;
    }
    const vcl::TBounds& b = shown->bounds();
    QTest::mouseClick(&game_.WindowOf(*Form1), Qt::LeftButton, {},
                      QPoint(b.left + b.width / 2, b.top + b.height / 2));
  }

  int played = 0;
  int errorBoxes = 0;
  std::vector<long> heapAfterGame;  // bytes
  long residentAfterWarmUp = 0;
  long residentAfterLast = 0;

 private:
  void GameOver() {
    ++played;
    // The first games fill caches once (the third still adds 32 KiB); from then on the heap
    // must stay where it is.
    heapAfterGame.push_back(HeapBytes());
    if (played == games_ / 2) residentAfterWarmUp = ResidentKiB();
    if (played == games_) {
      residentAfterLast = ResidentKiB();
      return Click(*Form2->Button3);  // "終了"
    }
    Click(*Form2->Button2);  // retry, then start without waiting for the countdown
    Click(*Form1->Button1);
    typed_ = false;
  }

  void Click(const vcl::TButton& button) {
    QTest::mouseClick(game_.WidgetOf(button), Qt::LeftButton);
  }

  const QtGame& game_;
  int games_;
  bool typed_ = false;
};

// Twenty games in a row on the real clock: over the last ten the heap grows by at most 1 KiB, so
// a leak of 128 bytes a game fails (with no leak it moved by 32 bytes over nine games). Set
// MOKOPON_SOAK_GAMES for a shorter or longer run.
TEST(Soak, MemoryStaysFlatOverGamesInARow) {
  vcl::TApplication app;
  QtGame game(app);

  Player player(game, GamesWanted());
  QTimer playerTimer;
  QObject::connect(&playerTimer, &QTimer::timeout, [&] { player.Step(); });
  playerTimer.start(50);
  QTimer::singleShot(0, [&] { QTest::mouseClick(game.WidgetOf(*Form1->Button1), Qt::LeftButton); });
  app.Run();

  EXPECT_EQ(player.played, GamesWanted());
  EXPECT_GE(player.errorBoxes, player.played) << "each game's typing shows an error box";
  ASSERT_GE(player.played, 2);
  std::printf("heap in bytes after each game:");
  for (long bytes : player.heapAfterGame) std::printf(" %ld", bytes);
  const int half = player.played / 2;
  std::printf("\nresident %ld KiB after game %d, %ld KiB after the last\n",
              player.residentAfterWarmUp, half, player.residentAfterLast);
  EXPECT_LE(player.heapAfterGame.back() - player.heapAfterGame[half - 1], 1024)
      << "bytes of heap grown from game " << half << " to the last";
}

}  // namespace
