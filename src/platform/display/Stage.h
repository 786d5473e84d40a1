// The root of all drawing, stageWidth x stageHeight pixels, placed in the
// window by its scale mode and alignment; the entry point of pointer events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "DisplayObjectContainer.h"

namespace nme {

enum class StageScaleMode { EXACT_FIT, NO_BORDER, NO_SCALE, SHOW_ALL };
enum class StageAlign { TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };

class Stage : public DisplayObjectContainer {
  public:
    Stage(int stageWidth, int stageHeight, std::uint32_t color);
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    std::uint32_t color() const { return color_; }
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode mode) { scaleMode_ = mode; }
    StageAlign align() const { return align_; }
    void setAlign(StageAlign align) { align_ = align; }

    // Where the stage lies in a window of the given size: scale and offset
    // such that window = offset + scale * stage.
    struct Placement {
        double scale;
        double offsetX;
        double offsetY;
    };
    Placement placement(int windowWidth, int windowHeight) const;

    // The stage point shown at a point of a window of the given size, both
    // in pixels: the inverse of placement, for the pointer.
    struct Point {
        double x;
        double y;
    };
    Point stagePoint(double windowX, double windowY, int windowWidth, int windowHeight) const;

    // Sends a pointer action at a stage point through hit testing, capture,
    // target and bubbling; a mouseUp over the object that got the mouseDown
    // is followed by a click on it, along the mouseUp's way.
    void dispatchMouse(const std::string& type, double stageX, double stageY);

    DisplayObject* hitTest(double px, double py) override;

  private:
    int stageWidth_;
    int stageHeight_;
    std::uint32_t color_;
    StageScaleMode scaleMode_ = StageScaleMode::SHOW_ALL;
    StageAlign align_ = StageAlign::TOP_LEFT;
    std::weak_ptr<DisplayObject> pressed_;
};

}  // namespace nme
