/*
 * Stores pixels as 32-bit ARGB words and lets cairo surfaces wrap that same memory, so stage
 * rendering writes straight into the image and PNG export reads from it.
 */
#include "Image.h"

#include <algorithm>

#include "Stage.h"
#include "detail/CairoHandles.h"
#include "detail/Renderer.h"

namespace nme {

namespace {

// A cairo surface over the image's own pixels (cairo's ARGB32 is 0xAARRGGBB
// in native byte order, as the image stores them).
detail::CairoSurface surfaceOver(std::uint32_t* pixels, int width, int height) {
    return detail::CairoSurface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, width * 4));
}

}  // namespace

Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      data_(static_cast<std::size_t>(width_) * height_, 0) {}

std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Coordinates outside the image return 0, and the mask drops the alpha byte.
    return data_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
}

bool Image::writePng(const std::string& path) const {
    // An image of width or height 0 writes no file and returns false.
    if (data_.empty()) return false;
    auto surface = surfaceOver(const_cast<std::uint32_t*>(data_.data()), width_, height_);
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Image renderStage(Stage& stage, int width, int height) {
    Image image(width, height);
    if (image.data().empty()) return image;
    auto surface = surfaceOver(image.data().data(), image.width(), image.height());
    detail::CairoContext cr(cairo_create(surface.get()));
    Renderer::drawStage(cr.get(), stage, image.width(), image.height());
    // Flushes so that cairo's drawing is in the data before the caller reads it.
    cairo_surface_flush(surface.get());
    return image;
}

}  // namespace nme
