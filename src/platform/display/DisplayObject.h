// Anything that can sit in the display tree: placed by x, y and rotation in
// its parent, drawn by a renderer and found by hit testing.
#pragma once

#include "EventDispatcher.h"

namespace nme {

class DisplayObjectContainer;
class Renderer;
class Stage;

class DisplayObject : public EventDispatcher {
  public:
    double x() const { return x_; }
    void setX(double x) { x_ = x; }
    double y() const { return y_; }
    void setY(double y) { y_ = y; }
    // Degrees, clockwise on screen.
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    virtual double width() const;
    virtual double height() const;
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;

    // The topmost object at the point (in this object's parent's coordinates)
    // that takes mouse events, or nullptr.
    virtual DisplayObject* hitTest(double px, double py);
    virtual void render(Renderer& renderer) = 0;

  protected:
    // Maps a point from parent coordinates into this object's coordinates.
    void toLocal(double px, double py, double& lx, double& ly) const;

  private:
    friend class DisplayObjectContainer;
    double x_ = 0;
    double y_ = 0;
    double rotation_ = 0;
    bool visible_ = true;
    DisplayObjectContainer* parent_ = nullptr;
};

}  // namespace nme
