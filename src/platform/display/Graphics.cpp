/*
 * Records vector drawing commands as a list of shapes, each keeping the fill and line in force
 * when it began plus its own steps, and replays them through cairo for drawing, hit tests and
 * bounds. Style changes and standalone shapes call closePen first; moveTo and lineTo add steps to
 * one pen shape, opening a new one whenever penOpen is false. Every change calls
 * detail::noteChange. Drawing batches consecutive opaque solid fills of one colour into a single
 * cairo fill, lets the renderer draw plain discs when fillDisc accepts them, and fills then
 * strokes every other shape on its own. Hit tests trace filled shapes on one shared 1 x 1 context,
 * and bounds join the step extents, widened by half the outline thickness.
 */
#include "Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "detail/CairoHandles.h"
#include "detail/GraphicsImpl.h"
#include "detail/Renderer.h"
#include "detail/SceneState.h"

namespace nme {

namespace {

using detail::channel;

// Control point distance of a cubic Bezier quarter ellipse, per unit radius.
constexpr double kKappa = 0.5522847498307936;
// Half the side of the square that gradient matrices map onto their box.
constexpr double kGradientHalfSide = 819.2;

// Holds alphas to the range 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0.
double clampUnit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Orders the corners so negative sizes still work, and halves the corner diameters into radii
// capped at half of each side. For example {10, 10, -20, 40, 8, 100} gives x -10..10, y 10..50, rx
// = min(4, 10) = 4 and ry = min(50, 20) = 20. The outline runs clockwise on screen from the top
// edge, each corner being one cubic scaled by kKappa.
void traceRoundRect(cairo_t* cr, const double* v) {
    double x0 = std::min(v[0], v[0] + v[2]);
    double y0 = std::min(v[1], v[1] + v[3]);
    double x1 = std::max(v[0], v[0] + v[2]);
    double y1 = std::max(v[1], v[1] + v[3]);
    double rx = std::min(std::abs(v[4]) / 2, (x1 - x0) / 2);
    double ry = std::min(std::abs(v[5]) / 2, (y1 - y0) / 2);
    // The negated test also sends NaN radii to the plain rectangle.
    if (!(rx > 0 && ry > 0)) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        return;
    }
    double kx = kKappa * rx;
    double ky = kKappa * ry;
    cairo_move_to(cr, x0 + rx, y0);
    cairo_line_to(cr, x1 - rx, y0);
    cairo_curve_to(cr, x1 - rx + kx, y0, x1, y0 + ry - ky, x1, y0 + ry);
    cairo_line_to(cr, x1, y1 - ry);
    cairo_curve_to(cr, x1, y1 - ry + ky, x1 - rx + kx, y1, x1 - rx, y1);
    cairo_line_to(cr, x0 + rx, y1);
    cairo_curve_to(cr, x0 + rx - kx, y1, x0, y1 - ry + ky, x0, y1 - ry);
    cairo_line_to(cr, x0, y0 + ry);
    cairo_curve_to(cr, x0, y0 + ry - ky, x0 + rx - kx, y0, x0 + rx, y0);
    cairo_close_path(cr);
}

// Appends to the current path without clearing it, so callers choose between starting a fresh path
// and adding to a pending run.
void trace(cairo_t* cr, const Graphics::Impl::Shape& shape) {
    using Op = Graphics::Impl::Op;
    for (const auto& step : shape.steps) {
        const double* v = step.v;
        switch (step.op) {
            case Op::MOVE_TO:
                cairo_move_to(cr, v[0], v[1]);
                break;
            case Op::LINE_TO:
                cairo_line_to(cr, v[0], v[1]);
                break;
            case Op::CIRCLE:
                // Without a new sub path, cairo_arc would join the previous point to the start of
                // the arc with a straight line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, v[0], v[1], v[2], 0, 2 * std::numbers::pi);
                cairo_close_path(cr);
                break;
            case Op::RECT:
                // Always clockwise on screen, like the circles.
                cairo_rectangle(cr, std::min(v[0], v[0] + v[2]), std::min(v[1], v[1] + v[3]),
                                std::abs(v[2]), std::abs(v[3]));
                break;
            case Op::ROUND_RECT:
                traceRoundRect(cr, v);
                break;
        }
    }
}

// Twice the signed area of a single-outline pen path, positive when it runs
// clockwise on screen; 0 for anything else.
double penTurn(const Graphics::Impl::Shape& shape) {
    using Op = Graphics::Impl::Op;
    // Sums the cross products of consecutive points. For the square (0,0) (10,0) (10,10) (0,10)
    // this gives 0 + 100 + 100 and then the closing term 0, so 200, which is clockwise with y
    // pointing down.
    const auto& steps = shape.steps;
    // A path that holds a second moveTo, a shape or fewer than three points returns 0 and is
    // filled on its own.
    if (steps.size() < 3 || steps[0].op != Op::MOVE_TO) return 0;
    double sum = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].op != Op::LINE_TO) return 0;
        const double* a = steps[i - 1].v;
        const double* b = steps[i].v;
        sum += a[0] * b[1] - b[0] * a[1];
    }
    // Adds the closing edge from the last point back to the first; it is zero when the path
    // already ends where it began.
    const double* last = steps.back().v;
    const double* first = steps.front().v;
    return sum + last[0] * first[1] - first[0] * last[1];
}

// Runs only on shapes that gave a negative penTurn, so there are at least three points and all of
// them are line steps.
void traceReversed(cairo_t* cr, const Graphics::Impl::Shape& shape) {
    const auto& steps = shape.steps;
    cairo_move_to(cr, steps.back().v[0], steps.back().v[1]);
    // The post-decrement runs i from size - 2 down to 0, after the last point has already been
    // moved to.
    for (std::size_t i = steps.size() - 1; i-- > 0;)
        cairo_line_to(cr, steps[i].v[0], steps[i].v[1]);
}

// Opaque solid fills without outline that follow each other in one colour
// are filled together, in one cairo fill. They must all wind clockwise so
// that, under the nonzero rule, overlaps are a plain union. Returns the
// direction to trace the shape in: 1, -1, or 0 for "fill it on its own".
int runDirection(const Graphics::Impl::Shape& shape) {
    // Outlined, gradient and translucent shapes stay out of runs, since a union would paint an
    // overlap once where separate fills paint it twice.
    if (shape.line || !shape.fill || shape.fill->gradient || shape.fill->alpha < 1) return 0;
    if (shape.steps.empty()) return 0;
    // Circles and rectangles, both kinds, are always traced clockwise.
    if (shape.steps.front().op != Graphics::Impl::Op::MOVE_TO) return 1;
    double turn = penTurn(shape);
    return turn > 0 ? 1 : turn < 0 ? -1 : 0;
}

// A lone filled circle with no outline and a solid colour of any alpha; the renderer may draw it
// directly.
bool isPlainDisc(const Graphics::Impl::Shape& shape) {
    return !shape.line && shape.fill && !shape.fill->gradient && shape.steps.size() == 1 &&
           shape.steps[0].op == Graphics::Impl::Op::CIRCLE;
}

// A gradient carries its own alpha per stop, so fill.alpha is used only for solid colours.
void setSource(cairo_t* cr, const Graphics::Impl::Fill& fill) {
    if (fill.gradient) {
        cairo_set_source(cr, fill.gradient.get());
    } else {
        cairo_set_source_rgba(cr, fill.red, fill.green, fill.blue, fill.alpha);
    }
}

// A 1 x 1 surface whose context answers hit tests.
cairo_t* hitContext() {
    // Building a path and calling cairo_in_fill paint nothing, so one pixel is enough. The context
    // is built once, on first use, and then shared by every covers() call.
    struct Context {
        detail::CairoSurface surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)};
        detail::CairoContext cr{cairo_create(surface.get())};
    };
    static const Context context;
    return context.cr.get();
}

}  // namespace

Graphics::Graphics() : impl_(std::make_unique<Impl>()) {}

Graphics::~Graphics() = default;

// The shifts 16, 8 and 0 pick the red, green and blue bytes of 0xRRGGBB. closePen runs before the
// fill changes, so shapes already drawn keep the fill they had.
void Graphics::beginFill(std::uint32_t color, double alpha) {
    auto fill = std::make_shared<Impl::Fill>();
    fill->red = channel(color, 16);
    fill->green = channel(color, 8);
    fill->blue = channel(color, 0);
    fill->alpha = clampUnit(alpha);
    impl_->closePen();
    impl_->fill = std::move(fill);
    detail::noteChange();
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors,
                                 std::vector<double> alphas, std::vector<int> ratios,
                                 Matrix matrix) {
    // The pattern lives on the gradient square: a linear one runs along x from -819.2 to 819.2,
    // and a radial one is centred at the origin with radius 819.2.
    auto fill = std::make_shared<Impl::Fill>();
    fill->gradient.reset(
        type == GradientType::RADIAL
            ? cairo_pattern_create_radial(0, 0, 0, 0, 0, kGradientHalfSide)
            : cairo_pattern_create_linear(-kGradientHalfSide, 0, kGradientHalfSide, 0));
    // The shortest of the three lists sets the stop count. Ratios 0..255 become offsets, so 128
    // gives about 0.502.
    std::size_t stops = std::min({colors.size(), alphas.size(), ratios.size()});
    for (std::size_t i = 0; i < stops; ++i) {
        cairo_pattern_add_color_stop_rgba(
            fill->gradient.get(), std::clamp(ratios[i], 0, 255) / 255.0, channel(colors[i], 16),
            channel(colors[i], 8), channel(colors[i], 0), clampUnit(alphas[i]));
    }
    // PAD repeats the end colours beyond the ends of the gradient.
    cairo_pattern_set_extend(fill->gradient.get(), CAIRO_EXTEND_PAD);
    // cairo wants the map from the shape's space to the gradient square.
    cairo_matrix_t toGradient;
    cairo_matrix_init(&toGradient, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    // A singular matrix, such as a gradient box of width 0, has no inverse. The fill then becomes
    // a solid of alpha 0: it paints nothing but still counts for hit tests and bounds.
    if (cairo_matrix_invert(&toGradient) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_set_matrix(fill->gradient.get(), &toGradient);
    } else {
        fill->gradient.reset();
        fill->alpha = 0;
    }
    impl_->closePen();
    impl_->fill = std::move(fill);
    detail::noteChange();
}

// Shapes begun after this have no fill; they draw only if an outline is set.
void Graphics::endFill() {
    impl_->closePen();
    impl_->fill.reset();
    detail::noteChange();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    impl_->closePen();
    // Any other thickness keeps an outline, including 0 and negative values, which draw as
    // hairlines.
    if (std::isnan(thickness)) {
        impl_->line.reset();
    } else {
        impl_->line = Impl::Line{thickness, channel(color, 16), channel(color, 8),
                                 channel(color, 0), clampUnit(alpha)};
    }
    detail::noteChange();
}

// While a pen shape is open, moveTo starts another outline within that same shape, sharing its
// fill. Such a shape always fills on its own, because penTurn rejects a second moveTo.
void Graphics::moveTo(double x, double y) {
    if (!impl_->penOpen) {
        impl_->shapes.push_back({impl_->fill, impl_->line, {}});
        impl_->penOpen = true;
    }
    impl_->shapes.back().steps.push_back({Impl::Op::MOVE_TO, {x, y}});
    impl_->penX = x;
    impl_->penY = y;
    detail::noteChange();
}

void Graphics::lineTo(double x, double y) {
    // pen() opens a shape at the last pen position when none is open, so a line drawn after a
    // style change continues from where the pen stood.
    impl_->pen().steps.push_back({Impl::Op::LINE_TO, {x, y}});
    impl_->penX = x;
    impl_->penY = y;
    detail::noteChange();
}

void Graphics::drawCircle(double x, double y, double radius) {
    // A negative radius is stored as its absolute value.
    impl_->addShape({Impl::Op::CIRCLE, {x, y, std::abs(radius)}});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    impl_->addShape({Impl::Op::RECT, {x, y, width, height}});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    impl_->addShape({Impl::Op::ROUND_RECT, {x, y, width, height, ellipseWidth, ellipseHeight}});
}

void Graphics::clear() {
    *impl_ = Impl{};
    detail::noteChange();
}

void Graphics::Impl::addShape(Step step) {
    closePen();
    // Each circle or rectangle is a shape of its own, carrying the current fill and line.
    shapes.push_back({fill, line, {step}});
    detail::noteChange();
}

Graphics::Impl::Shape& Graphics::Impl::pen() {
    if (!penOpen) {
        shapes.push_back({fill, line, {{Op::MOVE_TO, {penX, penY}}}});
        penOpen = true;
    }
    return shapes.back();
}

// run points at the fill of the pending batch, whose shapes accumulate in the current path until
// endRun fills them once. For red rect, red rect, blue rect, the two red ones are filled together
// when the blue one arrives, and the blue one is filled by the final endRun.
void Graphics::Impl::draw(Renderer& renderer) const {
    cairo_t* cr = renderer.cairo();
    const Fill* run = nullptr;
    // Alpha is left out of the comparison because every fill in a run is opaque.
    const auto sameColour = [](const Fill& a, const Fill& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    };
    auto endRun = [&] {
        if (!run) return;
        cairo_set_source_rgb(cr, run->red, run->green, run->blue);
        cairo_fill(cr);
        run = nullptr;
    };
    for (const auto& shape : shapes) {
        if (!shape.fill && !shape.line) continue;
        if (isPlainDisc(shape)) {
            const Fill& f = *shape.fill;
            // The disc is drawn at once: a pending run beneath it must be
            // filled first, unless the two look the same in either order.
            const bool sameLook = run && f.alpha >= 1 && sameColour(*run, f);
            if (!sameLook) endRun();
            const double* v = shape.steps[0].v;
            // If fillDisc declines, the disc goes down the general path: an opaque one joins a
            // run, and any other is filled alone.
            if (renderer.fillDisc(v[0], v[1], v[2], f.red, f.green, f.blue, f.alpha)) continue;
        }
        if (int direction = runDirection(shape)) {
            const Fill& f = *shape.fill;
            if (run && !sameColour(*run, f)) endRun();
            // Only the first shape of a run clears the path; each later shape adds to it.
            if (!run) cairo_new_path(cr);
            run = &f;
            if (direction > 0) {
                trace(cr, shape);
            } else {
                traceReversed(cr, shape);
            }
            continue;
        }
        // Any other shape flushes the pending run first, so the run stays beneath it.
        endRun();
        cairo_new_path(cr);
        trace(cr, shape);
        if (shape.fill) {
            setSource(cr, *shape.fill);
            // The path is preserved so the outline can be stroked along the same path.
            cairo_fill_preserve(cr);
        }
        if (shape.line) {
            const Line& line = *shape.line;
            cairo_set_source_rgba(cr, line.red, line.green, line.blue, line.alpha);
            // Thickness 0 is a hairline: one device pixel at any scale.
            double width = line.thickness;
            if (width <= 0) {
                double dy = 0;
                width = 1;
                // Converts one device pixel to user units, and the hypot covers rotation; at a
                // scale of 2 the width becomes 0.5.
                cairo_device_to_user_distance(cr, &width, &dy);
                width = std::hypot(width, dy);
            }
            cairo_set_line_width(cr, width);
            cairo_stroke_preserve(cr);
        }
        // Clears the path so the next shape does not inherit it.
        cairo_new_path(cr);
    }
    endRun();
}

bool Graphics::Impl::covers(double x, double y) const {
    // A point that far off would wrap round onto the shapes.
    if (!(std::abs(x) < Renderer::reach && std::abs(y) < Renderer::reach)) return false;
    cairo_t* cr = hitContext();
    for (const auto& shape : shapes) {
        // Only fills are hit; outlines and unfilled shapes never cover a point.
        if (!shape.fill) continue;
        cairo_new_path(cr);
        trace(cr, shape);
        bool inside = cairo_in_fill(cr, x, y);
        cairo_new_path(cr);
        if (inside) return true;
    }
    return false;
}

detail::Bounds Graphics::Impl::bounds() const {
    detail::Bounds all;
    for (const auto& shape : shapes) {
        if (!shape.fill && !shape.line) continue;
        detail::Bounds box;
        const Step* lastMove = nullptr;
        for (const auto& step : shape.steps) {
            const double* v = step.v;
            switch (step.op) {
                case Op::MOVE_TO:
                    // A lone moveTo does not widen the box.
                    lastMove = &step;
                    break;
                case Op::LINE_TO:
                    // A pen position counts only once a line starts from it.
                    if (lastMove) box.add(lastMove->v[0], lastMove->v[1]);
                    lastMove = nullptr;
                    box.add(v[0], v[1]);
                    break;
                case Op::CIRCLE:
                    box.add(v[0] - v[2], v[1] - v[2]);
                    box.add(v[0] + v[2], v[1] + v[2]);
                    break;
                case Op::RECT:
                case Op::ROUND_RECT:
                    // Both corners are added, so negative sizes work; rounded corners stay inside
                    // the same box.
                    box.add(v[0], v[1]);
                    box.add(v[0] + v[2], v[1] + v[3]);
                    break;
            }
        }
        if (shape.line && !box.empty()) {
            // A thickness of 4 on a rectangle spanning 0..10 widens it to -2..12; hairlines and
            // negative thicknesses add nothing.
            double half = std::max(shape.line->thickness, 0.0) / 2;
            box.add(box.minX - half, box.minY - half);
            box.add(box.maxX + half, box.maxY + half);
        }
        all.add(box);
    }
    return all;
}

}  // namespace nme
