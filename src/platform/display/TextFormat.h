// Font family, size in pixels and colour of a text field's text.
#pragma once

#include <cstdint>
#include <string>

namespace nme {

struct TextFormat {
    std::string font = "_sans";
    double size = 12;
    std::uint32_t color = 0;

    TextFormat() = default;
    TextFormat(std::string font, double size, std::uint32_t color)
        : font(std::move(font)), size(size), color(color) {}
    bool operator==(const TextFormat&) const = default;
};

}  // namespace nme
