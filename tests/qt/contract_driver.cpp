// The face contract on the Qt face, on Qt's offscreen platform: the player's input as Qt's own
// test events, what is shown read from the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "app/start.h"
#include "tests/contract/face_driver.h"
#include "vcl/qt/qt_face.h"

namespace testing_support {
namespace {

// Focus() tries control indexes 0 to 63 in each window, as it has no count of controls to go by; a
// control at index 64 or above would never be reported as focused.
constexpr int kControlsAtMost = 64;

class QtDriver final : public FaceDriver {
 public:
  // The caller owns the face and the driver keeps only a plain pointer to it. Call this before any
  // method that uses face_, and use none of those once the caller has destroyed the face.
  std::unique_ptr<vcl::Face> Face() override {
    auto face = std::make_unique<vcl::qt::QtFace>(kProgramName);
    face_ = face.get();
    return face;
  }
  bool RunUntil(const std::function<bool()>& done) override { return QTest::qWaitFor(done, 10000); }

  void Click(int window, int control) override {
    QTest::mouseClick(face_->control(window, control), Qt::LeftButton);
  }
  // Given to the window as the platform gives a real pointer's, at the place of the screen pixel
  // under the design pixel's middle, as a player aiming at it hits: on a scaled screen that place
  // falls between design pixels, at 200 % half-way into the one aimed at.
  void ClickAt(int window, int x, int y, vcl::input::MouseButton button) override {
    QWindow* handle = face_->window(window).windowHandle();
    const double ratio = handle->devicePixelRatio();
    const auto under = [ratio](int design) { return std::floor((design + 0.5) * ratio) / ratio; };
    const QPointF at(under(x), under(y));
    const Qt::MouseButton which =
        button == vcl::input::MouseButton::Primary ? Qt::LeftButton : Qt::RightButton;
    for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(which)},
                                     std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
      // On QTest's clock for its events, a click apart, so that no two make a double click.
      QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
      qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), held, which, type, {},
                          QTest::lastMouseTimestamp);
    }
    QCoreApplication::processEvents();
  }
  void PressKey(vcl::input::Key key, int repeats) override {
    const int code = key == vcl::input::Key::Enter      ? Qt::Key_Return
                     : key == vcl::input::Key::ShiftTab ? Qt::Key_Backtab
                                                        : Qt::Key_Tab;
    const Qt::KeyboardModifiers modifiers =
        key == vcl::input::Key::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
    // As a player presses keys once they see where the focus is: in an error box once one is
    // up, which takes it when the platform activates it.
    ASSERT_TRUE(RunUntil([this] {
      const QWidget* focused = QApplication::focusWidget();
      return focused != nullptr &&
             (ErrorBoxes() == 0 || qobject_cast<const QMessageBox*>(focused->window()) != nullptr);
    })) << "no widget has the keys";
    QWidget* target = QApplication::focusWidget();
    for (int i = 0; i <= repeats; ++i) {
      QKeyEvent press(QEvent::KeyPress, code, modifiers, QString(), i > 0);
      QApplication::sendEvent(target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, code, modifiers);
    QApplication::sendEvent(target, &release);
  }
  void Type(const std::string& text) override {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
  }

  std::optional<std::pair<int, int>> Focus() override {
    QWidget* focused = QApplication::focusWidget();
    for (int window = 0; focused != nullptr && window < face_->windows(); ++window) {
      if (focused == &face_->window(window)) return std::pair{window, -1};
      for (int control = 0; control < kControlsAtMost; ++control) {
        if (face_->control(window, control) == focused) return std::pair{window, control};
      }
    }
    return std::nullopt;
  }
  std::string TextOf(int window, int control) override {
    return static_cast<QLineEdit*>(face_->control(window, control))->text().toStdString();
  }
  // Drawn as the screen would draw it now.
  std::string Seen(int window, int control) override {
    const QImage image =
        face_->control(window, control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return {reinterpret_cast<const char*>(image.constBits()),
            static_cast<std::size_t>(image.sizeInBytes())};
  }
  bool Shown(int window) override { return face_->window(window).isVisible(); }
  bool Shown(int window, int control) override {
    return face_->control(window, control)->isVisibleTo(&face_->window(window));
  }
  int ErrorBoxes() override {
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      open += qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible();
    }
    return open;
  }
  vcl::TBounds Place(int window) override {
    const QWidget& w = face_->window(window);
    const QRect r = w.frameGeometry();
    const double ratio = w.devicePixelRatioF();
    return {static_cast<int>(std::lround(r.left() * ratio)),
            static_cast<int>(std::lround(r.top() * ratio)),
            static_cast<int>(std::lround(r.width() * ratio)),
            static_cast<int>(std::lround(r.height() * ratio))};
  }

 private:
  vcl::qt::QtFace* face_ = nullptr;
};

}  // namespace

std::unique_ptr<FaceDriver> MakeFaceDriver() {
  return std::make_unique<QtDriver>();
}

// Set for the whole run by QT_SCALE_FACTOR.
int ScreenScale() {
  // In percent: a ratio of 1.5 gives 150.
  return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->devicePixelRatio() * 100));
}

}  // namespace testing_support
