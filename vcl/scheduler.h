#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vcl/clock.h"

namespace vcl {

class TTimer;

// Owns time for every timer of the program. A tick is due one full interval after the timer
// started and then on every multiple of its interval from that start, whatever the handlers
// cost: ticks missed while the thread was busy merge into one, and the phase is kept.
//
// Ticks due at the same instant run earliest due time first; among equal due times, the timer
// started most recently runs first. A window that starts its countdown before its time display
// in one handler therefore shows the display's last tick before the countdown ends the game.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  void add(TTimer& timer);
  void remove(TTimer& timer);

  void start(TTimer& timer);
  void stop(TTimer& timer);
  bool running(const TTimer& timer) const;

  // The earliest due tick, or nothing when no timer runs: the only time the program must wake.
  std::optional<Millis> nextDue() const;

  // Runs every tick that is due now, each at most once, in the documented order. A handler may
  // start or stop any timer; a timer stopped by an earlier tick of this pass does not tick.
  void runDue();

 private:
  struct Entry {
    TTimer* timer;
    bool running = false;
    Millis due{0};
    std::uint64_t startSequence = 0;
    std::uint64_t lastPass = 0;
  };
  Entry* find(const TTimer& timer);
  const Entry* find(const TTimer& timer) const;
  Entry* nextDueBy(Millis now, std::uint64_t pass);

  const Clock& clock_;
  std::vector<Entry> entries_;
  std::uint64_t starts_ = 0;
  std::uint64_t passes_ = 0;
};

}  // namespace vcl
