#include "detail/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Stage.h"

namespace nme {

namespace {

// One channel of premultiplied "source over": s and d are 0..255, a the
// source's coverage times alpha, 0..255.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    return (s * a + d * (255 - a) + 127) / 255;
}

// A device coordinate as a pixel index within [low, high], for any value,
// including those beyond int and not a number (which gives low).
inline int pixelIndex(double value, int low, int high) {
    if (!(value > low)) return low;
    return value < high ? static_cast<int>(value) : high;
}

}  // namespace

Renderer::Renderer(cairo_t* cr) : cr_(cr) {}

Renderer::Local::Local(Renderer& renderer, const DisplayObject& object) : cr_(renderer.cairo()) {
    cairo_save(cr_);
    // A place or angle that is no finite number would put the context in an
    // error state that ends all drawing of the frame.
    double x = object.x(), y = object.y();
    cairo_user_to_device(cr_, &x, &y);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(object.rotation())) return;
    placed_ = true;
    inReach_ = std::abs(x) < reach && std::abs(y) < reach;
    cairo_translate(cr_, object.x(), object.y());
    // y grows downward, so a positive angle turns clockwise on screen.
    if (object.rotation() != 0) cairo_rotate(cr_, object.rotation() * std::numbers::pi / 180);
}

Renderer::Local::~Local() {
    cairo_restore(cr_);
}

bool Renderer::fillDisc(double x, double y, double radius, double red, double green, double blue,
                        double alpha) {
    if (!pixels_) return false;
    // Objects are only ever moved, turned and scaled evenly: a circle stays
    // a circle on the device.
    double dx = radius, dy = 0;
    cairo_user_to_device_distance(cr_, &dx, &dy);
    double r = std::hypot(dx, dy);
    cairo_user_to_device(cr_, &x, &y);
    const Pixels& p = *pixels_;
    int top = pixelIndex(std::floor(y - r - 0.5), p.top, p.bottom);
    int bottom = pixelIndex(std::ceil(y + r + 0.5), p.top, p.bottom);
    int left = pixelIndex(std::floor(x - r - 0.5), p.left, p.right);
    int right = pixelIndex(std::ceil(x + r + 0.5), p.left, p.right);
    if (top >= bottom || left >= right) return true;

    cairo_surface_flush(p.surface);
    const std::uint32_t sr = std::lround(red * 255);
    const std::uint32_t sg = std::lround(green * 255);
    const std::uint32_t sb = std::lround(blue * 255);
    // A pixel is covered by how far its centre lies inside the edge, which
    // antialiases the rim over one pixel; a disc smaller than a pixel keeps
    // its area.
    const double inner = r - 0.5;
    const double outer = r + 0.5;
    const double weight = alpha * std::min(1.0, r * r * 4);
    for (int row = top; row < bottom; ++row) {
        double cy = row + 0.5 - y;
        if (std::abs(cy) >= outer) continue;
        double full = inner > std::abs(cy) ? std::sqrt(inner * inner - cy * cy) : -1;
        auto* line =
            reinterpret_cast<std::uint32_t*>(p.data + static_cast<std::ptrdiff_t>(row) * p.stride);
        for (int column = left; column < right; ++column) {
            double cx = column + 0.5 - x;
            double coverage = std::abs(cx) <= full ? 1 : outer - std::sqrt(cx * cx + cy * cy);
            if (coverage <= 0) continue;
            auto a = static_cast<std::uint32_t>(std::min(coverage, 1.0) * weight * 255 + 0.5);
            if (a == 0) continue;
            std::uint32_t d = line[column];
            std::uint32_t da = p.opaque ? 255 : d >> 24;
            line[column] = over(255, da, a) << 24 | over(sr, (d >> 16) & 0xFF, a) << 16 |
                           over(sg, (d >> 8) & 0xFF, a) << 8 | over(sb, d & 0xFF, a);
        }
    }
    cairo_surface_mark_dirty_rectangle(p.surface, left, top, right - left, bottom - top);
    return true;
}

void Renderer::drawStage(cairo_t* cr, Stage& stage, int width, int height) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    detail::setSourceColor(cr, stage.color());
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    Stage::Placement place = stage.placement(width, height);
    cairo_translate(cr, place.offsetX, place.offsetY);
    cairo_scale(cr, place.scale, place.scale);
    cairo_rectangle(cr, 0, 0, stage.stageWidth(), stage.stageHeight());
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    Renderer renderer(cr);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_format_t format = cairo_image_surface_get_format(target);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
        double left, top, right, bottom;
        cairo_clip_extents(cr, &left, &top, &right, &bottom);
        cairo_user_to_device(cr, &left, &top);
        cairo_user_to_device(cr, &right, &bottom);
        renderer.pixels_ = Pixels{target,
                                  cairo_image_surface_get_data(target),
                                  cairo_image_surface_get_stride(target),
                                  format == CAIRO_FORMAT_RGB24,
                                  pixelIndex(std::ceil(left), 0, width),
                                  pixelIndex(std::ceil(top), 0, height),
                                  pixelIndex(std::floor(right), 0, width),
                                  pixelIndex(std::floor(bottom), 0, height)};
    }
    stage.render(renderer);
    cairo_restore(cr);
}

}  // namespace nme
