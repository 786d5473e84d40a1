// An event sent to display objects, sound channels and other dispatchers: its
// type, where it is going and how far it has got.
#pragma once

#include <string>

namespace nme {

class EventDispatcher;

enum class EventPhase { NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

class Event {
  public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }
    // Both act only on cancelable events; the framework's mouse events are not.
    void stopPropagation();
    void stopImmediatePropagation();

    // Set by the dispatcher.
    void setTarget(EventDispatcher* target) { target_ = target; }
    void setCurrentTarget(EventDispatcher* current) { currentTarget_ = current; }
    void setEventPhase(EventPhase phase) { phase_ = phase; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedImmediately_; }

  private:
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::NONE;
    bool stopped_ = false;
    bool stoppedImmediately_ = false;
};

}  // namespace nme
