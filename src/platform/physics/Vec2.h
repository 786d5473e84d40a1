#pragma once

namespace nape {

// A 2D vector with value semantics.
struct Vec2 {
    double x = 0;
    double y = 0;

    Vec2() = default;
    Vec2(double x, double y) : x(x), y(y) {}
    Vec2 copy() const { return *this; }
    double angle() const;   // atan2(y, x)
    double length() const;  // Euclidean length
};

}  // namespace nape
