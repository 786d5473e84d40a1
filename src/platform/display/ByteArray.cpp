#include "ByteArray.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "detail/AssetPath.h"

namespace nme {

std::shared_ptr<ByteArray> ByteArray::readFile(const std::string& path) {
    std::ifstream file(detail::assetPath(path), std::ios::binary);
    if (!file) return nullptr;
    auto bytes = std::make_shared<ByteArray>();
    bytes->bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) return nullptr;
    return bytes;
}

std::string ByteArray::readUTFBytes(std::size_t length) {
    std::size_t start = std::min(position, bytes_.size());
    std::size_t end = start + std::min(length, bytes_.size() - start);
    position = end;
    return std::string(bytes_.begin() + start, bytes_.begin() + end);
}

}  // namespace nme
