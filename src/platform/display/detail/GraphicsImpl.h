// The recorded drawing of a Graphics: a list of shapes, each with the fill and
// outline that were current when it was drawn. Private to the display layer.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "../Graphics.h"
#include "Bounds.h"
#include "CairoHandles.h"

namespace nme {

class Renderer;

struct Graphics::Impl {
    struct Fill {
        double red = 0, green = 0, blue = 0, alpha = 1;
        detail::CairoPattern gradient;  // used instead of the colour when set
    };
    struct Line {
        double thickness;
        double red, green, blue, alpha;
    };
    enum class Op { MOVE_TO, LINE_TO, CIRCLE, RECT, ROUND_RECT };
    struct Step {
        Op op;
        double v[6];
    };
    // Each drawCircle/drawRect/drawRoundRect is a shape of its own, and so is
    // a pen path; each is filled by itself with the nonzero rule, so shapes
    // that overlap never cut holes in each other.
    struct Shape {
        std::shared_ptr<const Fill> fill;
        std::optional<Line> line;
        std::vector<Step> steps;
    };

    std::vector<Shape> shapes;
    std::shared_ptr<const Fill> fill;
    std::optional<Line> line;
    bool penOpen = false;
    double penX = 0;
    double penY = 0;

    void addShape(Step step);
    void closePen() { penOpen = false; }
    Shape& pen();

    void draw(Renderer& renderer) const;
    // Whether a filled shape covers the point (local coordinates).
    bool covers(double x, double y) const;
    detail::Bounds bounds() const;
};

}  // namespace nme
