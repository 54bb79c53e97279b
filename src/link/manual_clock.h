#pragma once
// A clock that moves only when told to: the link's timers and the in-memory wire post their
// events on it, and a test advances it. A 300 ms timeout costs nothing.

#include "link/link_timers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace vuvaruv::link {

class ManualClock : public LinkTimers {
  public:
    using Micros = int64_t;

    void start(LinkTimer timer, int milliseconds) override;
    void stop(LinkTimer timer) override;
    void setHandler(std::function<void(LinkTimer)> handler) override {
        handler_ = std::move(handler);
    }

    // Runs fn once the clock has moved on by delay.
    void post(Micros delay, std::function<void()> fn);
    Micros now() const { return now_; }
    bool armed(LinkTimer timer) const;
    // Runs the earliest pending event; false when nothing is pending.
    bool step();
    // Runs every event due within the next `span`, then sets the clock to its end.
    void advance(Micros span);
    // Runs events until `done` holds or nothing is pending or `limit` is passed.
    // True when `done` holds.
    bool runUntil(const std::function<bool()>& done, Micros limit);
    bool idle() const { return events_.empty(); }

  private:
    std::map<std::pair<Micros, uint64_t>, std::function<void()>> events_;
    uint64_t sequence_ = 0;
    Micros now_ = 0;
    uint64_t generation_[2] = {0, 0};
    bool armed_[2] = {false, false};
    std::function<void(LinkTimer)> handler_;
};

// Another pair of timers on a clock, for each further engine that shares its time (a group of
// radios written at once). Timers that run out after the pair is gone do nothing.
class ClockTimers : public LinkTimers {
  public:
    explicit ClockTimers(ManualClock& clock) : clock_(clock) {}
    void start(LinkTimer timer, int milliseconds) override;
    void stop(LinkTimer timer) override;
    void setHandler(std::function<void(LinkTimer)> handler) override {
        state_->handler = std::move(handler);
    }

  private:
    struct State {
        uint64_t generation[2] = {0, 0};
        std::function<void(LinkTimer)> handler;
    };
    ManualClock& clock_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace vuvaruv::link
