// The raw bytes of a data file, read from a position on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nme {

class ByteArray {
  public:
    // The whole file, or nullptr when it cannot be read.
    static std::shared_ptr<ByteArray> readFile(const std::string& path);
    std::size_t length() const { return bytes_.size(); }
    std::size_t position = 0;
    // length bytes from position on, as UTF-8 text.
    std::string readUTFBytes(std::size_t length);
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace nme
