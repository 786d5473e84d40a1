/*
 * readFile loads a whole asset in 4096-byte blocks. readUTFBytes hands out bytes from position on
 * and moves position past them.
 */
#include "ByteArray.h"

#include <algorithm>
#include <cstdio>

#include "detail/AssetPath.h"

namespace nme {

std::shared_ptr<ByteArray> ByteArray::readFile(const std::string& path) {
    detail::AssetFile file = detail::openAsset(path);
    if (!file) return nullptr;
    auto bytes = std::make_shared<ByteArray>();
    std::uint8_t block[4096];
    while (std::size_t got = std::fread(block, 1, sizeof block, file.get())) {
        bytes->bytes_.insert(bytes->bytes_.end(), block, block + got);
    }
    // A read error discards the bytes already read and returns nullptr.
    if (std::ferror(file.get())) return nullptr;
    return bytes;
}

std::string ByteArray::readUTFBytes(std::size_t length) {
    // Both ends are clamped to the data. For example, with 10 bytes, position 8 and a request for
    // 5, the call returns 2 bytes and leaves position at 10.
    std::size_t start = std::min(position, bytes_.size());
    std::size_t end = start + std::min(length, bytes_.size() - start);
    position = end;
    return std::string(bytes_.begin() + start, bytes_.begin() + end);
}

}  // namespace nme
