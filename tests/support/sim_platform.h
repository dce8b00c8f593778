#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/plain_form.h"
#include "tests/support/stepped_clock.h"
#include "vcl/application.h"
#include "vcl/form.h"
#include "vcl/platform.h"

namespace testing_support {

// A platform with simulated time: tests move the clock and the application sees each due tick,
// exactly as the real loop would deliver it. Error boxes are recorded instead of shown.
class SimPlatform final : public vcl::Platform {
 public:
  struct ErrorBox {
    std::string caption;
    std::string text;
  };

  const vcl::Clock& clock() const override { return clock_; }
  void Run(vcl::TApplication&) override {}
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    errorBoxes.push_back({caption, text});
  }

  SteppedClock clock_;
  std::vector<ErrorBox> errorBoxes;
};

// An application on the simulated platform, as every test in simulated time starts one.
struct SimulatedApplication {
  SimulatedApplication() {
    auto owned = std::make_unique<SimPlatform>();
    platform = owned.get();
    app.Initialize(std::move(owned));
    app.Title = "モコポン";
  }

  vcl::TApplication app;
  SimPlatform* platform = nullptr;  // owned by app
};

// Steps the clock across every due tick up to `until`, handling each as the loop would.
inline void AdvanceTo(vcl::TApplication& app, SimPlatform& platform, vcl::Millis until) {
  platform.clock_.StepThrough(
      until, [&] { return app.scheduler().nextDue(); }, [&] { app.RunDueTimers(); });
}

}  // namespace testing_support
