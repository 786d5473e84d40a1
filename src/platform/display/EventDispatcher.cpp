/*
 * Keeps listeners in a list sorted by priority. dispatchEvent delivers only at the target: it sets
 * the target and the AT_TARGET phase, then runs the non-capture listeners for the event's type. No
 * capture or bubbling happens here.
 */
#include "EventDispatcher.h"

#include <algorithm>

namespace nme {

// useWeakReference is ignored, and every listener is kept.
void EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture,
                                       int priority, bool /*useWeakReference*/) {
    if (!listener) return;
    // Higher priorities first; equal priorities in the order they were added.
    auto place = std::find_if(listeners_.begin(), listeners_.end(),
                              [priority](const Entry& entry) { return entry.priority < priority; });
    listeners_.insert(
        place, Entry{type, std::make_shared<Listener>(std::move(listener)), useCapture, priority});
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    // Capture and non-capture listeners both count.
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&type](const Entry& entry) { return entry.type == type; });
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.setTarget(this);
    event.setEventPhase(EventPhase::AT_TARGET);
    invokeListeners(event, false);
}

void EventDispatcher::invokeListeners(Event& event, bool capture) {
    event.setCurrentTarget(this);
    // Listeners added while these run wait for the next event.
    std::vector<std::shared_ptr<Listener>> called;
    for (const auto& entry : listeners_) {
        // Both the phase flag and the type must match.
        if (entry.useCapture == capture && entry.type == event.type()) {
            called.push_back(entry.listener);
        }
    }
    for (const auto& listener : called) {
        (*listener)(event);
        // Only an immediate stop cuts off the remaining listeners; stopPropagation alone does not.
        if (event.immediatePropagationStopped()) return;
    }
}

}  // namespace nme
