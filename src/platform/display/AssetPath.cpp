#include "detail/AssetPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

AssetFile openAsset(const std::string& path) {
    // Opened without blocking, so that a pipe with no writer answers at once;
    // then judged by what was opened, not by a name that could change between
    // a look and the open.
    int fd = ::open(assetPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    AssetFile file(::fdopen(fd, "rb"));
    if (!file) ::close(fd);
    return file;
}

}  // namespace nme::detail
