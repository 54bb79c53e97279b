/*
 * Two single-shot precise QTimers, one per LinkTimer value, share one handler that is told which
 * timer expired.
 */
#pragma once
// The link's two one-shot timers on QTimer.

#include "link/link_timers.h"

#include <QTimer>

namespace vuvaruv::link {

class QtLinkTimers : public LinkTimers {
  public:
    QtLinkTimers() {
        for (int i = 0; i < 2; ++i) {
            timers_[i].setSingleShot(true);
            timers_[i].setTimerType(Qt::PreciseTimer);
            // Each lambda captures its timer's index, so the handler receives the LinkTimer whose
            // value is that index.
            QObject::connect(&timers_[i], &QTimer::timeout, [this, i] {
                if (handler_) handler_(static_cast<LinkTimer>(i));
            });
        }
    }
    void start(LinkTimer timer, int milliseconds) override {
        // Starting a running timer restarts it with the new interval.
        timers_[index(timer)].start(milliseconds);
    }
    void stop(LinkTimer timer) override { timers_[index(timer)].stop(); }
    void setHandler(std::function<void(LinkTimer)> handler) override {
        handler_ = std::move(handler);
    }

  private:
    static int index(LinkTimer t) { return static_cast<int>(t); }
    QTimer timers_[2];
    std::function<void(LinkTimer)> handler_;
};

} // namespace vuvaruv::link
