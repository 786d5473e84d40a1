// A font asset, known by its path.
#pragma once

#include <string>

namespace nme {

class Font {
  public:
    explicit Font(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace nme
