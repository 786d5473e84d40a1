// A picture asset: only its size is kept.
#pragma once

#include <memory>
#include <string>

namespace nme {

class BitmapData {
  public:
    // nullptr when the file cannot be read as an image.
    static std::shared_ptr<BitmapData> load(const std::string& path);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace nme
