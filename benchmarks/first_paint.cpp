/*
 * Filters the whole application's events and, at the first paint of a top-level window, queues a
 * callback that prints the time and exits the loop.
 */
#include "benchmarks/first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class FirstPaint final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!seen_ && event->type() == QEvent::Paint && widget != nullptr && widget->isWindow()) {
      seen_ = true;
      // Queued behind the paint, so that the picture has reached the screen by then.
      QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("painted %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    // Lets the event travel on to its receiver; returning true would swallow the paint being
    // measured.
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

void QuitAfterFirstPaint() {
  qApp->installEventFilter(new FirstPaint);
}
