/*
 * Reads only the pixel size of an image file; its pixels are not kept. load opens the asset, first
 * tries to decode it as PNG through cairo, and if that fails rewinds and tries BMP through SDL.
 * Either failure, or an unreadable file, gives nullptr.
 */
#include "BitmapData.h"

#include <cstdio>

#include "detail/AssetPath.h"
#include "detail/SdlHandles.h"

namespace nme {

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// The cairo read callback fails on any short read, so a truncated file is rejected as PNG.
cairo_status_t readFrom(void* file, unsigned char* data, unsigned int length) {
    return std::fread(data, 1, length, static_cast<std::FILE*>(file)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_READ_ERROR;
}

bool readPng(std::FILE* file, Size& size) {
    detail::CairoSurface png(cairo_image_surface_create_from_png_stream(&readFrom, file));
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return false;
    size = {cairo_image_surface_get_width(png.get()), cairo_image_surface_get_height(png.get())};
    return true;
}

bool readBmp(std::FILE* file, Size& size) {
    // SDL_FALSE leaves the FILE open for AssetFile, which owns it. The 1 passed to SDL_LoadBMP_RW
    // frees the RWops itself.
    SDL_RWops* source = SDL_RWFromFP(file, SDL_FALSE);
    if (!source) return false;
    detail::SdlSurface bmp(SDL_LoadBMP_RW(source, 1));
    if (!bmp) return false;
    size = {bmp->w, bmp->h};
    return true;
}

}  // namespace

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    detail::AssetFile file = detail::openAsset(path);
    if (!file) return nullptr;
    Size size;
    if (!readPng(file.get(), size)) {
        // The failed PNG attempt has consumed bytes, so the BMP reader must start again from the
        // beginning of the file.
        std::rewind(file.get());
        if (!readBmp(file.get(), size)) return nullptr;
    }
    auto bitmap = std::make_shared<BitmapData>();
    bitmap->width_ = size.width;
    bitmap->height_ = size.height;
    return bitmap;
}

}  // namespace nme
