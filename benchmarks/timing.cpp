// Games on the real clock through the real Qt loop: how long each lasts from Start to time-up,
// and how evenly the pop-up ticks come. Prints one sample a line:
//   game_error_ms, pop350_median_ms, pop350_p99_ms, pop200_median_ms, pop200_p99_ms
//   bench_timing GAMES_PER_LEVEL
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"
#include "tests/support/handler_wrap.h"
#include "tests/support/qt_game.h"
#include "vcl/vcl.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
  return values[at];
}

class Bench {
 public:
  Bench(vcl::Presenter& presenter, vcl::TApplication& app, int gamesPerLevel)
      : presenter_(presenter), app_(app), games_(gamesPerLevel) {
    // When each pop-up tick comes, and each game's end once its countdown has stopped.
    using testing_support::Wrap;
    Wrap(Form1->Timer1->OnTimer, [this] { ticks_.push_back(Clock::now()); });
    Wrap(Form4->Timer5->OnTimer, [this] { ticks_.push_back(Clock::now()); });
    Wrap(Form1->Timer3->OnTimer, {}, [this] { TimeUpIf(!Form1->Timer3->enabled(), "350"); });
    Wrap(Form4->Timer7->OnTimer, {}, [this] { TimeUpIf(!Form4->Timer7->enabled(), "200"); });
    // The normal level's last game is won, by a player hitting a hamster now and then.
    QObject::connect(&hitter_, &QTimer::timeout, [this] { Hit(); });
  }

  // The first normal game; each time-up leads on to the next game.
  void Begin() { StartNormal(); }

 private:
  void Start(vcl::TButton& button) {
    ticks_.clear();
    started_ = Clock::now();
    Press(button);
  }
  void StartNormal() {
    Start(*Form1->Button1);
    if (played_ == games_ - 1) hitter_.start(40);
  }

  void Press(vcl::TButton& button) {
    app_.PressButton(button);
    presenter_.Update();
  }

  void TimeUpIf(bool over, const char* tick) {
    if (!over) return;
    const auto ended = Clock::now();
    std::printf("game_error_ms %.3f\n", Ms(ended - started_) - 30000.0);
    std::vector<double> intervals;
    for (std::size_t i = 1; i < ticks_.size(); ++i)
      intervals.push_back(Ms(ticks_[i] - ticks_[i - 1]));
    std::printf("pop%s_median_ms %.3f\npop%s_p99_ms %.3f\n", tick, Percentile(intervals, 0.5), tick,
                Percentile(intervals, 0.99));
    std::fflush(stdout);
    ++played_;
    // Act once the tick's handler has returned, as a player would.
    QTimer::singleShot(0, [this] { Next(); });
  }

  void Next() {
    hitter_.stop();
    if (played_ < games_) {
      Press(*Form2->Button2);
      StartNormal();
    } else if (played_ == games_) {
      Press(*Form3->Button2);  // on to the hard level
      Start(*Form4->ButtonStart);
    } else if (played_ < 2 * games_) {
      Press(*Form5->Button1);
      Start(*Form4->ButtonStart);
    } else {
      Press(*Form5->Button2);  // "終了"
    }
  }

  void Hit() {
    if (Form1->SpinEdit2->value() > 45) return;
    for (vcl::TImage* p : {Form1->Image1, Form1->Image2, Form1->Image3}) {
      if (!p->visible()) continue;
      const vcl::TBounds& b = p->bounds();
      const int x = b.left + b.width / 2, y = b.top + b.height / 2;
      app_.MouseDown(*Form1, x, y);
      app_.MouseUp(*Form1, x, y);
      presenter_.Update();
      return;
    }
  }

  vcl::Presenter& presenter_;
  vcl::TApplication& app_;
  int games_;
  int played_ = 0;
  Clock::time_point started_;
  std::vector<Clock::time_point> ticks_;
  QTimer hitter_;
};

}  // namespace

int main(int argc, char** argv) {
  const int gamesPerLevel = argc > 1 ? std::atoi(argv[1]) : 3;
  vcl::TApplication application;
  testing_support::QtGame game(application);
  Bench bench(game.presenter(), application, gamesPerLevel);
  QTimer::singleShot(500, [&] { bench.Begin(); });
  application.Run();
  return 0;
}
