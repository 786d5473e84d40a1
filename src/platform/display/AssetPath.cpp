#include "detail/AssetPath.h"

#include "detail/SdlHandles.h"

namespace nme::detail {

std::string assetPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    static const std::string base = [] {
        SdlText dir(SDL_GetBasePath());
        return dir ? std::string(dir.get()) : std::string();
    }();
    return base + path;
}

}  // namespace nme::detail
