// A whole 30-second game in simulated time, with a player clicking at random every 100 ms:
// what the game itself costs, without a screen or a clock to wait for.
#include <benchmark/benchmark.h>

#include <random>

#include "app/start.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"
#include "tests/support/sim_platform.h"

namespace {

void WholeGame(benchmark::State& state) {
  testing_support::SimulatedApplication sim;
  StartGame(sim.app);
  sim.app.Run();
  std::mt19937 rng(1);
  auto coordinate = [&rng](int size) { return std::uniform_int_distribution<int>(0, size)(rng); };
  for (auto _ : state) {
    sim.app.PressButton(*Form1->Button1);
    while (Form1->Timer3->enabled()) {
      // Half the clicks aim at a picture, shown or not; the others land anywhere.
      vcl::TBounds area = Form1->frame().bounds;
      area.left = area.top = 0;
      if (coordinate(1) == 0) area = Form1->Image1->bounds();
      const int x = area.left + coordinate(area.width), y = area.top + coordinate(area.height);
      sim.app.MouseDown(*Form1, x, y);
      sim.app.MouseUp(*Form1, x, y);
      testing_support::AdvanceTo(sim.app, *sim.platform,
                                 sim.platform->clock_.now() + vcl::Millis{100});
    }
    sim.app.PressButton(Form2->visible() ? *Form2->Button2 : *Form3->Button1);
  }
}
BENCHMARK(WholeGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
