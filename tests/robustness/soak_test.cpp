// Games in a row through the real Qt widgets: hundreds on a clock the test moves, judged by the
// trend of the heap, and two on the real clock, which prove the real loop plays them through.
#include "tests/support/soak.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/start.h"
#include "tests/support/face_numbers.h"
#include "vcl/presenter.h"
#include "vcl/qt/qt_face.h"
#include "vcl/vcl.h"

namespace {

using testing_support::ControlNumber;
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
  QuietOffscreenScreen();
  auto qt = std::make_unique<vcl::qt::QtFace>(kProgramName);
  QtHands hands(*qt);
  std::vector<testing_support::SoakReading> readings = {
      {"heap bytes", testing_support::Measure::Bytes, HeapBytes}};
  testing_support::Soak(std::move(qt), hands, readings, 1);
}

// The normal level cleared and the hard one after it on the real loop and clock, through to 終了:
// the windows' real timers and the face's wake-up play whole games.
TEST(Soak, GamesPlayThroughOnTheRealClock) {
  vcl::TApplication app;
  auto qt = std::make_unique<vcl::qt::QtFace>(kProgramName);
  QtHands hands(*qt);
  StartGameOn(app, std::move(qt));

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
