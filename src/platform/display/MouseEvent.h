// A pointer action at a point of the stage.
#pragma once

#include "Event.h"

namespace nme {

class MouseEvent : public Event {
  public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_UP = "mouseUp";

    // Mouse events bubble and are not cancelable.
    MouseEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true, false), stageX(stageX), stageY(stageY) {}

    double stageX;
    double stageY;
};

}  // namespace nme
