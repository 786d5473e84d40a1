// An offscreen picture, for reading back what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nme {

class Stage;

class Image {
  public:
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The colour at a pixel as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const;
    // Writes the picture as a PNG file; false on failure.
    bool writePng(const std::string& path) const;

    std::vector<std::uint32_t>& data() { return data_; }  // 0xAARRGGBB, row-major

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> data_;
};

// Draws a stage into an image of the given size, scaled and placed as the
// window would show it.
Image renderStage(Stage& stage, int width, int height);

}  // namespace nme
