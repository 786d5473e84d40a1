#include "Timer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Lib.h"
#include "detail/Timers.h"

namespace nme {

namespace {

// Running timers are kept alive by the loop, as the game may drop its own
// reference and expect the timer to go on.
std::vector<std::shared_ptr<Timer>>& runningTimers() {
    static std::vector<std::shared_ptr<Timer>> timers;
    return timers;
}

}  // namespace

std::shared_ptr<Timer> Timer::create(double ms) {
    // The constructor is private, which make_shared cannot reach.
    std::shared_ptr<Timer> timer(new Timer(ms));
    runningTimers().push_back(timer);
    return timer;
}

Timer::Timer(double ms) : ms_(ms), due_(Lib::getTimer() + ms) {}

Timer::~Timer() = default;

void Timer::stop() {
    running_ = false;
    auto& timers = runningTimers();
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [this](const auto& timer) { return timer.get() == this; }),
                 timers.end());
}

void Timer::pollAll(double now) {
    // Timers made or stopped by a run take effect from the next pass.
    const auto timers = runningTimers();
    for (const auto& timer : timers) {
        if (!timer->running_ || timer->due_ > now) continue;
        timer->due_ += timer->ms_;
        if (timer->run) timer->run();
    }
}

namespace detail {

void stopAllTimers() {
    const auto timers = runningTimers();
    for (const auto& timer : timers) timer->stop();
}

double nextTimerDue() {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& timer : runningTimers()) due = std::min(due, timer->nextDue());
    return due;
}

}  // namespace detail

}  // namespace nme
