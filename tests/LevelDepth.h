// How deep the parts of a kitten lie inside a level: the deepest point of
// every shape (a polygon's whole outline, a circle's whole rim), not a
// body's centre, which can sit in open air while a corner is deep in a wall.
#pragma once

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"

namespace quillowan::testing {

struct Rect {
    double left, right, top, bottom;
    // The rectangle with every side moved inward by d.
    Rect shrunk(double d) const { return {left + d, right - d, top + d, bottom - d}; }
};

// The level's rectangles, in stage pixels (the level body sits at the
// origin, unturned).
inline std::vector<Rect> rectsOf(const levels::Level& level) {
    std::vector<Rect> rects;
    for (const auto& shape : level.body->shapes()) {
        const auto& verts = std::static_pointer_cast<nape::Polygon>(shape)->localVerts();
        Rect r{verts[0].x, verts[0].x, verts[0].y, verts[0].y};
        for (const auto& v : verts) {
            r.left = std::min(r.left, v.x);
            r.right = std::max(r.right, v.x);
            r.top = std::min(r.top, v.y);
            r.bottom = std::max(r.bottom, v.y);
        }
        rects.push_back(r);
    }
    return rects;
}

// A shape where its body has put it: a convex polygon's corners, or a
// circle's centre alone with its radius.
struct Outline {
    std::vector<nape::Vec2> points;
    double radius = 0;
};

inline Outline outlineOf(const nape::Shape& shape) {
    const nape::Body& body = *shape.body();
    if (shape.isCircle()) {
        const auto& circle = static_cast<const nape::Circle&>(shape);
        return {{toWorld(body, circle.localCOM())}, circle.radius()};
    }
    Outline outline;
    for (const auto& v : static_cast<const nape::Polygon&>(shape).localVerts())
        outline.points.push_back(toWorld(body, v));
    return outline;
}

// Whether the outline reaches into r: separating axes for a polygon (the
// rectangle's two and the polygon's edge normals), the distance from the
// centre for a circle.
inline bool meets(const Outline& o, const Rect& r) {
    if (r.left > r.right || r.top > r.bottom) return false;
    if (o.radius > 0) {
        const nape::Vec2 c = o.points[0];
        const double dx = c.x - std::clamp(c.x, r.left, r.right);
        const double dy = c.y - std::clamp(c.y, r.top, r.bottom);
        return dx * dx + dy * dy <= o.radius * o.radius;
    }
    const nape::Vec2 corners[] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    const auto apart = [&](nape::Vec2 axis) {
        double lowP = INFINITY, highP = -INFINITY, lowR = INFINITY, highR = -INFINITY;
        for (const auto& p : o.points) {
            lowP = std::min(lowP, p.x * axis.x + p.y * axis.y);
            highP = std::max(highP, p.x * axis.x + p.y * axis.y);
        }
        for (const auto& p : corners) {
            lowR = std::min(lowR, p.x * axis.x + p.y * axis.y);
            highR = std::max(highR, p.x * axis.x + p.y * axis.y);
        }
        return highP < lowR || highR < lowP;
    };
    if (apart({1, 0}) || apart({0, 1})) return false;
    for (std::size_t i = 0; i < o.points.size(); ++i) {
        const nape::Vec2 a = o.points[i];
        const nape::Vec2 b = o.points[(i + 1) % o.points.size()];
        if (apart({b.y - a.y, a.x - b.x})) return false;
    }
    return true;
}

// How deep the deepest point of a shape lies inside any of the level's
// rectangles: the furthest any rectangle can be shrunk on every side and
// still meet the shape.
inline double depthInLevel(const std::vector<Rect>& rects, const nape::Shape& shape) {
    const Outline outline = outlineOf(shape);
    double deepest = 0;
    for (const Rect& r : rects) {
        if (!meets(outline, r.shrunk(deepest))) continue;
        double low = deepest;
        double high = std::min(r.right - r.left, r.bottom - r.top) / 2;
        for (int i = 0; i < 30; ++i) {
            const double mid = (low + high) / 2;
            (meets(outline, r.shrunk(mid)) ? low : high) = mid;
        }
        deepest = low;
    }
    return deepest;
}

inline double depthInLevel(const std::vector<Rect>& rects, const nape::Body& body) {
    double deepest = 0;
    for (const auto& shape : body.shapes())
        deepest = std::max(deepest, depthInLevel(rects, *shape));
    return deepest;
}

// The deepest any shape of each part of a kitten lies inside the level.
struct PartDepths {
    double box = 0, legs = 0, head = 0;
    double all() const { return std::max({box, legs, head}); }
};

inline PartDepths depthsOf(const std::vector<Rect>& rects, const Kitten& kitten) {
    PartDepths depths;
    depths.box = depthInLevel(rects, *kitten.body);
    for (const auto& leg : kitten.legs)
        depths.legs = std::max(depths.legs, depthInLevel(rects, *leg->body));
    depths.head = depthInLevel(rects, *kitten.head->body);
    return depths;
}

// Over a run: the deepest each part went, and in how many ticks it was more
// than 3 px inside.
struct DepthRecord {
    PartDepths deepest;
    int boxTicks = 0, legTicks = 0, headTicks = 0, ticks = 0;

    void add(const PartDepths& now) {
        ++ticks;
        deepest.box = std::max(deepest.box, now.box);
        deepest.legs = std::max(deepest.legs, now.legs);
        deepest.head = std::max(deepest.head, now.head);
        boxTicks += now.box > 3;
        legTicks += now.legs > 3;
        headTicks += now.head > 3;
    }

    std::string text() const {
        std::ostringstream out;
        out << std::fixed << std::setprecision(2) << "box " << deepest.box << " px, " << boxTicks
            << " ticks past 3 px; legs " << deepest.legs << " px, " << legTicks << "; head "
            << deepest.head << " px, " << headTicks << "; of " << ticks;
        return out.str();
    }
};

}  // namespace quillowan::testing
