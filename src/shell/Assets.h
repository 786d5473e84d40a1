// The asset table: the data files installed beside the program, seven sounds,
// by identifier (their relative path), turned into loaded framework objects.
// A request for an asset the table does not hold is traced and answered with
// nothing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "display/Display.h"

namespace nme::installer {

class Assets {
  public:
    Assets() = delete;

    static inline std::map<std::string, std::shared_ptr<BitmapData>> cachedBitmapData;
    static inline bool initialized = false;
    static inline std::map<std::string, std::string> resourceNames;
    static inline std::map<std::string, std::string> resourceTypes;

    static void initialize();
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::shared_ptr<ByteArray> getBytes(const std::string& id);
    static std::shared_ptr<Font> getFont(const std::string& id);
    // The file's path, or nullptr; a miss is not traced.
    static const std::string* getResourceName(const std::string& id);
    static std::shared_ptr<Sound> getSound(const std::string& id);
    // The whole file as UTF-8 text, or nothing.
    static std::shared_ptr<std::string> getText(const std::string& id);
};

}  // namespace nme::installer
