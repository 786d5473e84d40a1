// Where asset files are found, and how they are opened. Private to the
// display layer.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace nme::detail {

// A relative path taken from the program's own directory; others unchanged.
std::string assetPath(const std::string& path);

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using AssetFile = std::unique_ptr<std::FILE, CloseFile>;

// The asset opened for reading, or nullptr when it is missing, unreadable or
// not a regular file. A named pipe, a device or a folder counts as missing:
// reading one could wait for ever, or never end, on the game's only thread.
AssetFile openAsset(const std::string& path);

}  // namespace nme::detail
