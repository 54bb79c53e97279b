#pragma once
// The two one-shot timers of a transfer. The program runs them on QTimer; tests on a
// ManualClock they advance by hand.

#include <functional>

namespace vuvaruv::link {

enum class LinkTimer { Handshake, Response };

inline constexpr int kHandshakeTimerMs = 100;
inline constexpr int kResponseTimerMs = 300;

class LinkTimers {
  public:
    virtual ~LinkTimers() = default;
    // Arms the timer; arming an armed timer restarts it.
    virtual void start(LinkTimer timer, int milliseconds) = 0;
    virtual void stop(LinkTimer timer) = 0;
    virtual void setHandler(std::function<void(LinkTimer)> handler) = 0;
};

} // namespace vuvaruv::link
