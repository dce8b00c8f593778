// Games in a row through the real Qt widgets: hundreds on a clock the test moves, judged by the
// trend of the heap, and two on the real clock, which prove the real loop plays them through.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/start.h"
#include "tests/support/driven_face.h"
#include "tests/support/face_numbers.h"
#include "tests/support/growth.h"
#include "tests/support/soak_player.h"
#include "vcl/presenter.h"
#include "vcl/qt/qt_face.h"
#include "vcl/vcl.h"

namespace {

using testing_support::ControlNumber;
using testing_support::DrivenFace;
using testing_support::SoakPlayer;
using testing_support::WindowNumber;

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes the program holds allocated. Resident memory is no measure of a leak: the allocator keeps
// freed pages and lets them grow ragged.
double HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<double>(mallinfo2().uordblks);
#endif
}

// Qt's offscreen screen says on every window shown that it cannot raise it: thousands of lines.
QtMessageHandler qtSays = nullptr;
void QuietOffscreenScreen() {
  qtSays = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith("This plugin does not support")) qtSays(type, context, text);
      });
}

int Games(const char* variable, int games) {
  const char* set = std::getenv(variable);
  return set != nullptr ? std::stoi(set) : games;
}

// The player's hands on the Qt widgets: Qt's own test input, as the system would deliver it.
class QtHands final : public testing_support::Hands {
 public:
  explicit QtHands(const vcl::qt::QtFace& face) : face_(face) {}

  void Click(const vcl::TImage& picture) override {
    const vcl::TBounds& b = picture.bounds();
    QTest::mouseClick(&face_.window(WindowNumber(picture.owner())), Qt::LeftButton, {},
                      QPoint(b.left + b.width / 2, b.top + b.height / 2));
  }
  void Press(const vcl::TButton& button) override {
    QTest::mouseClick(Widget(button), Qt::LeftButton);
  }
  void TypeOver(const vcl::TEdit& edit, const std::string& text) override {
    auto* box = static_cast<QLineEdit*>(Widget(edit));
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(text));
  }
  int CloseErrorBoxes() override {
    int closed = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
        box->button(QMessageBox::Ok)->click();
        ++closed;
      }
    }
    return closed;
  }
  // Outside a running loop, Qt leaves deleteLater's work to the caller, as its loop would do it.
  void Idle() override {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  QWidget* Widget(const vcl::TControl& control) const {
    return face_.control(WindowNumber(control.owner()), ControlNumber(control));
  }
  const vcl::qt::QtFace& face_;
};

// Five hundred games on the driven clock in seconds: a leak of 64 bytes a game fails, a cache
// that fills once does not. MOKOPON_SOAK_GAMES sets the games of each level.
TEST(Soak, HeapStaysFlatOverHundredsOfGames) {
  const int gamesPerLevel = Games("MOKOPON_SOAK_GAMES", 250);
  QuietOffscreenScreen();
  vcl::TApplication app;
  auto qt = std::make_unique<vcl::qt::QtFace>(kProgramName);
  QtHands hands(*qt);
  auto driven = std::make_unique<DrivenFace>(std::move(qt));
  DrivenFace& face = *driven;
  app.Initialize(std::make_unique<vcl::Presenter>(std::move(driven)));
  StartGame(app);
  app.Run();  // builds and shows the windows; the loop is this test's

  SoakPlayer player(hands, gamesPerLevel, gamesPerLevel);
  std::vector<double> normal, hard;
  normal.reserve(gamesPerLevel);  // grown while playing, they would count as the program's
  hard.reserve(gamesPerLevel);
  player.Play([&] { (player.normalPlayed < gamesPerLevel ? normal : hard).push_back(HeapBytes()); },
              [&] { return face.StepToWake(); });

  ASSERT_EQ(player.played, 2 * gamesPerLevel) << "the player got stuck";
  EXPECT_TRUE(face.ended()) << "終了 on the clear window ends the program";
  EXPECT_GE(player.errorBoxes, player.played) << "each game's typing shows an error box";
  if (std::getenv("MOKOPON_SOAK_PRINT")) {
    for (double b : normal) std::printf("%.0f ", b);
    std::printf("\n");
    for (double b : hard) std::printf("%.0f ", b);
    std::printf("\n");
  }
  for (const auto& [level, heap] : {std::pair{"normal", normal}, std::pair{"hard", hard}}) {
    std::printf("heap in bytes after each %s game: first %.0f, last %.0f, growth %.2f a game\n",
                level, heap.front(), heap.back(),
                testing_support::GrowthPerGame(testing_support::AfterWarmUp(heap)));
    EXPECT_EQ(testing_support::Leaks(std::string("the heap over the ") + level + " level's games",
                                     testing_support::Measure::Bytes, heap),
              "");
  }
}

// The normal level cleared and the hard one after it on the real loop and clock, through to 終了:
// the windows' real timers and the face's wake-up play whole games.
TEST(Soak, GamesPlayThroughOnTheRealClock) {
  vcl::TApplication app;
  auto qt = std::make_unique<vcl::qt::QtFace>(kProgramName);
  QtHands hands(*qt);
  app.Initialize(std::make_unique<vcl::Presenter>(std::move(qt)));
  StartGame(app);

  SoakPlayer player(hands, 1, 1);
  QTimer::singleShot(0, [&] {
    player.Play([] {},
                [] {
                  QTest::qWait(10);
                  return true;
                });
  });
  app.Run();
  EXPECT_EQ(player.played, 2);
  EXPECT_TRUE(app.Terminated());
}

}  // namespace
