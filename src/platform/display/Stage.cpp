#include "Stage.h"

#include <algorithm>
#include <cmath>

#include "MouseEvent.h"

namespace nme {

namespace {

// Capture from the stage down to the target's parent, then the target, then
// bubbling back up; the path is fixed before the first listener runs.
void sendThroughTree(DisplayObject& target, Event& event) {
    std::vector<DisplayObject*> path;
    std::vector<std::shared_ptr<EventDispatcher>> keepAlive;
    for (DisplayObject* object = &target; object; object = object->parent()) {
        path.push_back(object);
        keepAlive.push_back(object->weak_from_this().lock());
    }
    event.setTarget(&target);
    event.setEventPhase(EventPhase::CAPTURING_PHASE);
    for (std::size_t i = path.size(); i-- > 1;) {
        path[i]->invokeListeners(event, true);
        if (event.propagationStopped()) return;
    }
    event.setEventPhase(EventPhase::AT_TARGET);
    target.invokeListeners(event, false);
    if (event.propagationStopped() || !event.bubbles()) return;
    event.setEventPhase(EventPhase::BUBBLING_PHASE);
    for (std::size_t i = 1; i < path.size(); ++i) {
        path[i]->invokeListeners(event, false);
        if (event.propagationStopped()) return;
    }
}

bool alignedLeft(StageAlign align) {
    return align == StageAlign::LEFT || align == StageAlign::TOP_LEFT ||
           align == StageAlign::BOTTOM_LEFT;
}

bool alignedRight(StageAlign align) {
    return align == StageAlign::RIGHT || align == StageAlign::TOP_RIGHT ||
           align == StageAlign::BOTTOM_RIGHT;
}

bool alignedTop(StageAlign align) {
    return align == StageAlign::TOP || align == StageAlign::TOP_LEFT ||
           align == StageAlign::TOP_RIGHT;
}

bool alignedBottom(StageAlign align) {
    return align == StageAlign::BOTTOM || align == StageAlign::BOTTOM_LEFT ||
           align == StageAlign::BOTTOM_RIGHT;
}

// Where a stage side of the given length starts in a window side.
double offsetAlong(double window, double stage, bool atStart, bool atEnd) {
    double spare = window - stage;
    if (atStart) return 0;
    if (atEnd) return std::floor(spare);
    return std::floor(spare / 2);
}

}  // namespace

Stage::Stage(int stageWidth, int stageHeight, std::uint32_t color)
    : stageWidth_(stageWidth), stageHeight_(stageHeight), color_(color) {}

Stage::Placement Stage::placement(int windowWidth, int windowHeight) const {
    double scale = 1;
    if (stageWidth_ > 0 && stageHeight_ > 0 && scaleMode_ != StageScaleMode::NO_SCALE) {
        double across = static_cast<double>(windowWidth) / stageWidth_;
        double down = static_cast<double>(windowHeight) / stageHeight_;
        // One scale for both axes: EXACT_FIT is shown as SHOW_ALL.
        scale = scaleMode_ == StageScaleMode::NO_BORDER ? std::max(across, down)
                                                        : std::min(across, down);
    }
    return {
        scale,
        offsetAlong(windowWidth, stageWidth_ * scale, alignedLeft(align_), alignedRight(align_)),
        offsetAlong(windowHeight, stageHeight_ * scale, alignedTop(align_), alignedBottom(align_))};
}

void Stage::dispatchMouse(const std::string& type, double stageX, double stageY) {
    // Listeners may drop the stage itself.
    auto self = weak_from_this().lock();
    DisplayObject* target = hitTest(stageX, stageY);
    auto held = std::static_pointer_cast<DisplayObject>(target->weak_from_this().lock());
    MouseEvent event(type, stageX, stageY);
    sendThroughTree(*target, event);
    if (type == MouseEvent::MOUSE_DOWN) {
        pressed_ = held;
    } else if (type == MouseEvent::MOUSE_UP) {
        auto pressed = pressed_.lock();
        pressed_.reset();
        if (pressed && pressed.get() == target && target->stage() == this) {
            MouseEvent click(MouseEvent::CLICK, stageX, stageY);
            sendThroughTree(*target, click);
        }
    }
}

DisplayObject* Stage::hitTest(double px, double py) {
    DisplayObject* hit = DisplayObjectContainer::hitTest(px, py);
    return hit ? hit : this;
}

}  // namespace nme
