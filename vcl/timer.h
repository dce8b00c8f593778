#pragma once

#include "vcl/clock.h"
#include "vcl/controls.h"

namespace vcl {

class Scheduler;

// Designed stopped. Starting a running timer or stopping a stopped one changes nothing, so a
// running period is never restarted; the first tick comes one full interval after a start.
class TTimer final : public TComponent {
 public:
  TTimer(TForm& owner, std::string name, Scheduler& scheduler, Millis interval);
  ~TTimer() override;

  Millis interval() const { return interval_; }
  bool enabled() const;
  void start();
  void stop();

  TNotifyEvent OnTimer;
  // Runs the handler as one event of the loop; called by the scheduler.
  void tick();

 private:
  Scheduler& scheduler_;
  Millis interval_;
};

}  // namespace vcl
