// The extent of what display objects draw, for width and height. Private to
// the display layer.
#pragma once

#include <limits>

namespace nme {
class DisplayObject;
}

namespace nme::detail {

struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    bool empty() const { return minX > maxX || minY > maxY; }
    double width() const { return empty() ? 0 : maxX - minX; }
    double height() const { return empty() ? 0 : maxY - minY; }
    void add(double x, double y);
    void add(const Bounds& other);
};

// What the object draws, in its own coordinates.
Bounds localBounds(const DisplayObject& object);
// The same box turned and moved into its parent's coordinates.
Bounds parentBounds(const DisplayObject& object);

}  // namespace nme::detail
