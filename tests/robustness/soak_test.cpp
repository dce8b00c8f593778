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
long HeapKiB() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

constexpr int kWarmUpGames = 2;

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
  long afterWarmUp = 0;
  long afterLast = 0;
  long residentAfterWarmUp = 0;
  long residentAfterLast = 0;

 private:
  void GameOver() {
    ++played;
    // The first retry fills caches once; from then on the heap must stay where it is.
    if (played == kWarmUpGames) {
      afterWarmUp = HeapKiB();
      residentAfterWarmUp = ResidentKiB();
    }
    if (played == games_) {
      afterLast = HeapKiB();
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

// Twenty games in a row on the real clock: the heap after the last has grown by at most 64 KiB
// over the heap after the second, so a leak of a few KiB a game fails. Set MOKOPON_SOAK_GAMES
// for a shorter or longer run.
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
  std::printf("heap after game %d: %ld KiB, after game %d: %ld KiB (resident %ld, %ld KiB)\n",
              kWarmUpGames, player.afterWarmUp, player.played, player.afterLast,
              player.residentAfterWarmUp, player.residentAfterLast);
  EXPECT_LE(player.afterLast - player.afterWarmUp, 64) << "KiB of heap grown over the games";
}

}  // namespace
