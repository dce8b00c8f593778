/*
 * Registers a timer with the scheduler for its whole life; the scheduler keeps the running state
 * and due times and calls back tick(), which hands the handler to the application.
 */
#include "vcl/timer.h"

#include <stdexcept>

#include "vcl/application.h"
#include "vcl/form.h"
#include "vcl/scheduler.h"

namespace vcl {

TTimer::TTimer(TForm& owner, std::string name, Scheduler& scheduler, Millis interval)
    : TComponent(owner, std::move(name)), scheduler_(scheduler), interval_(interval) {
  // Scheduler::runDue() divides by the interval, so zero must never register.
  if (interval_ <= Millis{0}) throw std::invalid_argument("timer interval must be positive");
  scheduler_.add(*this);
}

TTimer::~TTimer() {
  scheduler_.remove(*this);
}

bool TTimer::enabled() const {
  return scheduler_.running(*this);
}
void TTimer::start() {
  scheduler_.start(*this);
}
void TTimer::stop() {
  scheduler_.stop(*this);
}

void TTimer::tick() {
  owner().application().Dispatch([this] {
    if (OnTimer) OnTimer(this);
  });
}

}  // namespace vcl
