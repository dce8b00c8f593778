// Normal games on the real clock through the Windows face's own loop, under Wine or on Windows:
// how long each lasts from Start to time-up. Prints one sample a line:
//   wine_game_error_ms
//   bench_game_length.exe GAMES
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "app/start.h"
#include "benchmarks/windows/counter_ms.h"
#include "normal/control.h"
#include "normal/display.h"
#include "tests/support/face_numbers.h"
#include "tests/support/handler_wrap.h"
#include "vcl/vcl.h"
#include "vcl/win32/win32_face.h"

namespace {

// One action for the loop to run once the running handler has returned, as a player would act.
std::function<void()> gLater;

void Later(std::function<void()> action) {
  gLater = std::move(action);
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    std::exchange(gLater, nullptr)();
  });
}

class Bench {
 public:
  Bench(vcl::Presenter& presenter, int games) : presenter_(presenter), games_(games) {
    // The countdown that ends a game stops its own timer on the last tick.
    vcl::TTimer& countdown = *Form1->Timer3;
    testing_support::Wrap(countdown.OnTimer, {}, [this] {
      if (!Form1->Timer3->enabled()) TimeUp();
    });
  }

  void Start() {
    started_ = NowMs();
    Press(*Form1->Button1);
  }

 private:
  void Press(vcl::TButton& button) {
    presenter_.Deliver(vcl::input::ButtonClick{testing_support::WindowNumber(button.owner()),
                                               testing_support::ControlNumber(button)});
  }

  void TimeUp() {
    std::printf("wine_game_error_ms %.3f\n", NowMs() - started_ - 30000.0);
    std::fflush(stdout);
    Later([this] {
      if (++played_ < games_) {
        Press(*Form2->Button2);  // リトライ, then Start at once rather than after the countdown
        Start();
      } else {
        Press(*Form2->Button3);  // 終了
      }
    });
  }

  vcl::Presenter& presenter_;
  int games_;
  int played_ = 0;
  double started_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 3;
  vcl::TApplication application;
  vcl::Presenter& presenter =
      StartGameOn(application, std::make_unique<vcl::win32::Win32Face>(kProgramName));
  Bench bench(presenter, games);
  Later([&bench] { bench.Start(); });
  application.Run();
  return 0;
}
