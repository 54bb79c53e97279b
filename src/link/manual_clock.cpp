/*
 * Runs the link's timers as events on a queue ordered by due time and then by posting order, so
 * events due at the same moment run in the order they were posted. Each timer slot keeps a
 * generation counter that start and stop increase. An event that finds another generation when it
 * runs does nothing, so a restart or a stop cancels an earlier arming without searching the queue.
 * ClockTimers keeps its counters behind a weak pointer, so events that outlive it are dropped.
 */
#include "link/manual_clock.h"

namespace vuvaruv::link {

void ManualClock::start(LinkTimer timer, int milliseconds) {
    int i = static_cast<int>(timer);
    uint64_t gen = ++generation_[i];
    armed_[i] = true;
    // A second start before this event fires increases the generation, so this event then returns
    // without clearing armed_ or calling the handler.
    post(static_cast<Micros>(milliseconds) * 1000, [this, timer, i, gen] {
        if (generation_[i] != gen) return;
        armed_[i] = false;
        if (handler_) handler_(timer);
    });
}

void ManualClock::stop(LinkTimer timer) {
    int i = static_cast<int>(timer);
    ++generation_[i];
    armed_[i] = false;
}

bool ManualClock::armed(LinkTimer timer) const {
    return armed_[static_cast<int>(timer)];
}

void ManualClock::post(Micros delay, std::function<void()> fn) {
    events_.emplace(std::make_pair(now_ + delay, sequence_++), std::move(fn));
}

bool ManualClock::step() {
    if (events_.empty()) return false;
    auto it = events_.begin();
    // The clock jumps to the event's due time before running it, so anything fn posts is timed
    // from that moment.
    now_ = it->first.first;
    // The event is moved out and erased before the call, so fn may post or step without touching
    // its own entry.
    std::function<void()> fn = std::move(it->second);
    events_.erase(it);
    fn();
    return true;
}

void ManualClock::advance(Micros span) {
    Micros end = now_ + span;
    while (!events_.empty() && events_.begin()->first.first <= end)
        step();
    now_ = end;
}

bool ManualClock::runUntil(const std::function<bool()>& done, Micros limit) {
    Micros end = now_ + limit;
    while (!done()) {
        if (events_.empty() || events_.begin()->first.first > end) return false;
        step();
    }
    return true;
}

void ClockTimers::start(LinkTimer timer, int milliseconds) {
    const int i = static_cast<int>(timer);
    const uint64_t gen = ++state_->generation[i];
    std::weak_ptr<State> weak = state_;
    clock_.post(static_cast<ManualClock::Micros>(milliseconds) * 1000, [weak, timer, i, gen] {
        std::shared_ptr<State> state = weak.lock();
        if (!state || state->generation[i] != gen) return;
        if (state->handler) state->handler(timer);
    });
}

void ClockTimers::stop(LinkTimer timer) {
    ++state_->generation[static_cast<int>(timer)];
}

} // namespace vuvaruv::link
