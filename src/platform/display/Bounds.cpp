/*
 * Computes axis-aligned boxes for display objects. localBounds measures an object in its own
 * coordinates from a text field's size, a sprite's drawing and its children. parentBounds maps
 * that box into the parent's coordinates by rotating its four corners and then adding x and y. The
 * two functions call each other recursively down the tree.
 */
#include "detail/Bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sprite.h"
#include "TextField.h"
#include "detail/GraphicsImpl.h"

namespace nme::detail {

void Bounds::add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

void Bounds::add(const Bounds& other) {
    // An empty box adds no points, so it cannot widen the result.
    if (other.empty()) return;
    add(other.minX, other.minY);
    add(other.maxX, other.maxY);
}

Bounds localBounds(const DisplayObject& object) {
    Bounds box;
    // A text field's box always runs from (0, 0) to its width and height.
    if (const auto* field = dynamic_cast<const TextField*>(&object)) {
        box.add(0, 0);
        box.add(field->width(), field->height());
        return box;
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        box.add(sprite->graphics().impl().bounds());
    }
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i) {
            box.add(parentBounds(*container->getChildAt(i)));
        }
    }
    return box;
}

Bounds parentBounds(const DisplayObject& object) {
    Bounds local = localBounds(object);
    if (local.empty()) return local;
    // Rotation is stored in degrees. For example, at 90° the local box (0, 0)–(10, 5) at x = y = 0
    // becomes x −5..0, y 0..10.
    double angle = object.rotation() * std::numbers::pi / 180;
    double c = std::cos(angle);
    double s = std::sin(angle);
    Bounds box;
    for (double x : {local.minX, local.maxX}) {
        for (double y : {local.minY, local.maxY}) {
            box.add(object.x() + c * x - s * y, object.y() + s * x + c * y);
        }
    }
    return box;
}

}  // namespace nme::detail
