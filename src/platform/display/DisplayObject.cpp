/*
 * Gives the base defaults of zero size and no hit. stage() walks the parents up to the root and
 * returns that root only if it is a Stage. toLocal undoes the object's placement.
 */
#include "DisplayObject.h"

#include <cmath>
#include <numbers>

#include "DisplayObjectContainer.h"
#include "Stage.h"

namespace nme {

double DisplayObject::width() const {
    return 0;
}

double DisplayObject::height() const {
    return 0;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root));
}

DisplayObject* DisplayObject::hitTest(double /*px*/, double /*py*/) {
    return nullptr;
}

void DisplayObject::toLocal(double px, double py, double& lx, double& ly) const {
    double dx = px - x_;
    double dy = py - y_;
    double angle = rotation_ * std::numbers::pi / 180;
    double c = std::cos(angle);
    double s = std::sin(angle);
    // This is the inverse of the rotation in parentBounds. For example, at 90° the parent point
    // (0, 10) maps to local (10, 0).
    lx = c * dx + s * dy;
    ly = -s * dx + c * dy;
}

}  // namespace nme
