// Owning handles for cairo and Pango objects, each freed by its library's own
// function. Private to the display layer.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>

namespace nme::detail {

template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* object) const {
        Free(object);
    }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, FreeWith<cairo_surface_destroy>>;
using CairoContext = std::unique_ptr<cairo_t, FreeWith<cairo_destroy>>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, FreeWith<cairo_pattern_destroy>>;
using PangoLayoutHandle = std::unique_ptr<PangoLayout, FreeWith<g_object_unref>>;
using PangoFontDescriptionHandle =
    std::unique_ptr<PangoFontDescription, FreeWith<pango_font_description_free>>;

// One channel of a 0xRRGGBB colour as cairo takes it, 0 to 1: shift 16 for
// red, 8 for green, 0 for blue.
inline double channel(std::uint32_t color, int shift) {
    return ((color >> shift) & 0xFF) / 255.0;
}

inline void setSourceColor(cairo_t* cr, std::uint32_t color) {
    cairo_set_source_rgb(cr, channel(color, 16), channel(color, 8), channel(color, 0));
}

}  // namespace nme::detail
