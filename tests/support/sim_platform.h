#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/clock.h"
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

  vcl::SimulatedClock clock_;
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

// A window with no design of its own, for the layer's tests to fill.
class PlainForm : public vcl::TForm {
 public:
  using TForm::TForm;
};

// Steps the clock across every due tick up to `until`, handling each as the loop would.
inline void AdvanceTo(vcl::TApplication& app, SimPlatform& platform, vcl::Millis until) {
  vcl::Millis lastDue{-1};
  int passesAtOneDue = 0;
  while (auto due = app.scheduler().nextDue()) {
    if (*due > until) break;
    // A tick that stays due after its pass would hold the loop forever: fail instead.
    passesAtOneDue = *due == lastDue ? passesAtOneDue + 1 : 0;
    lastDue = *due;
    if (passesAtOneDue == 1000) {
      ADD_FAILURE() << "a tick due at " << due->count() << " ms stays due after 1000 passes";
      break;
    }
    // A handler that kept the thread busy may have moved the clock past the due time already.
    platform.clock_.set(std::max(*due, platform.clock_.now()));
    app.RunDueTimers();
  }
  platform.clock_.set(std::max(until, platform.clock_.now()));
}

}  // namespace testing_support
