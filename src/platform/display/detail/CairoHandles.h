// Owning handles for cairo and Pango objects, each freed by its library's own
// function. Private to the display layer.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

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

}  // namespace nme::detail
