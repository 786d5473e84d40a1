#include "TextField.h"

#include "detail/CairoHandles.h"
#include "detail/Renderer.h"
#include "detail/SceneState.h"

namespace nme {

namespace {

// Gap between the field's edge and its text, in pixels.
constexpr double kGutter = 2;

const char* familyOf(const std::string& font) {
    // The labels' fields were sized for Arial; Liberation Sans has its
    // metrics. DejaVu Sans, wider, stands in where it is missing.
    if (font == "_sans") return "Liberation Sans,DejaVu Sans";
    if (font == "_serif") return "Serif";
    if (font == "_typewriter") return "Monospace";
    return font.c_str();
}

}  // namespace

struct TextField::Layout {
    detail::PangoLayoutHandle pango;
    // The scale and turn the text was laid out for.
    double xx = 1, yx = 0, xy = 0, yy = 1;
};

TextField::TextField() : layout_(std::make_unique<Layout>()) {}

TextField::~TextField() = default;

void TextField::setText(const std::string& text) {
    // Labels are rewritten every tick; the same words in the same format keep
    // their layout and do not make the frame redraw.
    if (text == text_ && defaultFormat_ == format_) return;
    text_ = text;
    format_ = defaultFormat_;
    layout_->pango.reset();
    detail::noteChange();
}

DisplayObject* TextField::hitTest(double px, double py) {
    if (!visible()) return nullptr;
    double lx, ly;
    toLocal(px, py, lx, ly);
    return lx >= 0 && ly >= 0 && lx < width_ && ly < height_ ? this : nullptr;
}

void TextField::render(Renderer& renderer) {
    if (!visible() || text_.empty()) return;
    Renderer::Local local(renderer, *this);
    if (!local.inReach()) return;
    cairo_t* cr = renderer.cairo();
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);

    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    Layout& cache = *layout_;
    if (!cache.pango) {
        cache.pango.reset(pango_cairo_create_layout(cr));
        detail::PangoFontDescriptionHandle font(pango_font_description_new());
        pango_font_description_set_family(font.get(), familyOf(format_.font));
        pango_font_description_set_absolute_size(font.get(), format_.size * PANGO_SCALE);
        pango_layout_set_font_description(cache.pango.get(), font.get());
        pango_layout_set_text(cache.pango.get(), text_.c_str(), static_cast<int>(text_.size()));
    } else if (m.xx != cache.xx || m.yx != cache.yx || m.xy != cache.xy || m.yy != cache.yy) {
        // Moving the text needs no new layout; scaling or turning it does.
        pango_cairo_update_layout(cr, cache.pango.get());
    }
    cache.xx = m.xx;
    cache.yx = m.yx;
    cache.xy = m.xy;
    cache.yy = m.yy;
    PangoLayout* layout = cache.pango.get();
    detail::setSourceColor(cr, format_.color);
    cairo_move_to(cr, kGutter, kGutter);
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);
}

}  // namespace nme
