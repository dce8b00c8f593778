#include "vcl/scheduler.h"

#include <algorithm>

#include "vcl/timer.h"

namespace vcl {

void Scheduler::add(TTimer& timer) {
  entries_.push_back(Entry{&timer});
}

void Scheduler::remove(TTimer& timer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

Scheduler::Entry* Scheduler::find(const TTimer& timer) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.timer == &timer; });
  return it == entries_.end() ? nullptr : &*it;
}

const Scheduler::Entry* Scheduler::find(const TTimer& timer) const {
  return const_cast<Scheduler*>(this)->find(timer);
}

void Scheduler::start(TTimer& timer) {
  Entry* e = find(timer);
  if (e == nullptr || e->running) return;
  e->running = true;
  e->due = clock_.now() + timer.interval();
  e->startSequence = ++starts_;
}

void Scheduler::stop(TTimer& timer) {
  if (Entry* e = find(timer)) e->running = false;
}

bool Scheduler::running(const TTimer& timer) const {
  const Entry* e = find(timer);
  return e != nullptr && e->running;
}

std::optional<Millis> Scheduler::nextDue() const {
  std::optional<Millis> next;
  for (const Entry& e : entries_) {
    if (e.running && (!next || e.due < *next)) next = e.due;
  }
  return next;
}

Scheduler::Entry* Scheduler::nextDueBy(Millis now, std::uint64_t pass) {
  Entry* best = nullptr;
  for (Entry& e : entries_) {
    if (!e.running || e.due > now || e.lastPass == pass) continue;
    if (best == nullptr || e.due < best->due ||
        (e.due == best->due && e.startSequence > best->startSequence)) {
      best = &e;
    }
  }
  return best;
}

void Scheduler::runDue() {
  const std::uint64_t pass = ++passes_;
  // The clock is read again after every handler: one that kept the thread busy makes the
  // ticks it delayed due at once, merged into one each.
  for (Millis now = clock_.now();; now = clock_.now()) {
    Entry* e = nextDueBy(now, pass);
    if (e == nullptr) break;
    e->lastPass = pass;
    // Skip every missed tick but keep the phase of the start.
    const Millis interval = e->timer->interval();
    e->due += interval * ((now - e->due) / interval + 1);
    // The handler may add or remove timers; touch no entry after this call.
    e->timer->tick();
  }
}

}  // namespace vcl
