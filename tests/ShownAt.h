// Where a picture of the stage shows a colour, for the tests that press the
// pointer on what the window draws rather than on where they expect it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "display/Image.h"

namespace quillowan::testing {

// A point of a window, in pixels from its top left corner.
struct WindowPoint {
    double x;
    double y;
};

// The middle of the box around every pixel of exactly the given colour, a
// pixel's middle being half a pixel in; nothing where the colour is not shown.
inline std::optional<WindowPoint> shownAt(const nme::Image& picture, std::uint32_t colour) {
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != colour) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return WindowPoint{(left + right + 1) / 2.0, (top + bottom + 1) / 2.0};
}

}  // namespace quillowan::testing
