// Where asset files are found. Private to the display layer.
#pragma once

#include <string>

namespace nme::detail {

// A relative path taken from the program's own directory; others unchanged.
std::string assetPath(const std::string& path);

}  // namespace nme::detail
