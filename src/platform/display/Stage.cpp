#include "Stage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "MouseEvent.h"

namespace nme {

namespace {

// The way of one pointer event: the target first, then its ancestors up to
// the stage. It is fixed before the first listener runs and holds every
// object on it, so listeners that move or drop objects do not change it.
class Path {
  public:
    explicit Path(DisplayObject& target) {
        for (DisplayObject* object = &target; object; object = object->parent()) {
            objects_.push_back(object);
            keepAlive_.push_back(object->weak_from_this().lock());
        }
    }

    DisplayObject& target() const { return *objects_.front(); }

    // Capture from the stage down to the target's parent, then the target,
    // then bubbling back up.
    void send(Event& event) const {
        event.setTarget(&target());
        event.setEventPhase(EventPhase::CAPTURING_PHASE);
        for (std::size_t i = objects_.size(); i-- > 1;) {
            objects_[i]->invokeListeners(event, true);
            if (event.propagationStopped()) return;
        }
        event.setEventPhase(EventPhase::AT_TARGET);
        target().invokeListeners(event, false);
        if (event.propagationStopped() || !event.bubbles()) return;
        event.setEventPhase(EventPhase::BUBBLING_PHASE);
        for (std::size_t i = 1; i < objects_.size(); ++i) {
            objects_[i]->invokeListeners(event, false);
            if (event.propagationStopped()) return;
        }
    }

  private:
    std::vector<DisplayObject*> objects_;
    std::vector<std::shared_ptr<EventDispatcher>> keepAlive_;
};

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

Stage::Point Stage::stagePoint(double windowX, double windowY, int windowWidth,
                               int windowHeight) const {
    Placement place = placement(windowWidth, windowHeight);
    return {(windowX - place.offsetX) / place.scale, (windowY - place.offsetY) / place.scale};
}

void Stage::dispatchMouse(const std::string& type, double stageX, double stageY) {
    // The path holds every object up to the stage: listeners may drop any.
    const Path path(*hitTest(stageX, stageY));
    MouseEvent event(type, stageX, stageY);
    path.send(event);
    if (type == MouseEvent::MOUSE_DOWN) {
        pressed_ = std::static_pointer_cast<DisplayObject>(path.target().weak_from_this().lock());
    } else if (type == MouseEvent::MOUSE_UP) {
        auto pressed = pressed_.lock();
        pressed_.reset();
        // The click takes the release's way, even where a listener of the
        // release has taken the object off the stage.
        if (pressed && pressed.get() == &path.target()) {
            MouseEvent click(MouseEvent::CLICK, stageX, stageY);
            path.send(click);
        }
    }
}

DisplayObject* Stage::hitTest(double px, double py) {
    DisplayObject* hit = DisplayObjectContainer::hitTest(px, py);
    return hit ? hit : this;
}

}  // namespace nme
