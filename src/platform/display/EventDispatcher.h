// Anything that listeners can subscribe to: display objects, sounds, channels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Event.h"

namespace nme {

using Listener = std::function<void(Event&)>;

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
  public:
    virtual ~EventDispatcher() = default;
    void addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    bool hasEventListener(const std::string& type) const;
    // Delivers the event to this object alone (no capture or bubbling).
    void dispatchEvent(Event& event);
    // Calls this object's listeners for one phase of a dispatch.
    void invokeListeners(Event& event, bool capture);

  private:
    struct Entry {
        std::string type;
        std::shared_ptr<Listener> listener;
        bool useCapture;
        int priority;
    };
    std::vector<Entry> listeners_;
};

}  // namespace nme
