#include "BitmapData.h"

#include "detail/AssetPath.h"
#include "detail/SdlHandles.h"

namespace nme {

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    std::string file = detail::assetPath(path);
    int width = 0;
    int height = 0;
    detail::CairoSurface png(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(png.get()) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(png.get());
        height = cairo_image_surface_get_height(png.get());
    } else if (detail::SdlSurface bmp{SDL_LoadBMP(file.c_str())}) {
        width = bmp->w;
        height = bmp->h;
    } else {
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapData>();
    bitmap->width_ = width;
    bitmap->height_ = height;
    return bitmap;
}

}  // namespace nme
