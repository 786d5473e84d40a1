/*
 * Fills the static asset table once from the fixed entry list, then turns identifiers into loaded
 * framework objects. Each getter calls initialize first and checks the kind in resourceTypes
 * before loading from the path in resourceNames. A miss is traced through reportMiss, and only
 * bitmaps are cached.
 */
#include "shell/Assets.h"

#include <array>
#include <utility>

namespace nme::installer {

namespace {

// Identifier (also the file's path) and kind, in the order the table is filled.
const std::array<std::pair<const char*, const char*>, 7> entries = {{
    {"snd/distress.wav", "sound"},
    {"snd/hiss.wav", "sound"},
    {"snd/mew-query.wav", "sound"},
    {"snd/mew1.wav", "sound"},
    {"snd/mew2.wav", "sound"},
    {"snd/pop.wav", "sound"},
    {"snd/yay.mp3", "music"},
}};

// Traces the message with the identifier in quotes, attributed to the given method of Assets.
void reportMiss(const char* text, const std::string& id, int lineNumber, const char* method) {
    Log::trace(std::string(text) + "\"" + id + "\"",
               PosInfos{"Assets", lineNumber, "nme.installer.Assets", method});
}

// Points into resourceTypes instead of copying, or gives nullptr for an unknown identifier;
// std::map nodes stay put, so later inserts leave the pointer valid.
const std::string* kindOf(const std::string& id) {
    const auto it = Assets::resourceTypes.find(id);
    return it == Assets::resourceTypes.end() ? nullptr : &it->second;
}

}  // namespace

// The flag makes repeat calls no-ops. Each identifier is its own path, so both maps end up with
// the same keys.
void Assets::initialize() {
    if (initialized) return;
    for (const auto& [id, kind] : entries) {
        resourceNames[id] = id;
        resourceTypes[id] = kind;
    }
    initialized = true;
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    initialize();
    const std::string* kind = kindOf(id);
    if (kind && *kind == "image") {
        // With useCache false, the cache is neither read nor written, so every call loads afresh.
        if (useCache) {
            const auto cached = cachedBitmapData.find(id);
            if (cached != cachedBitmapData.end()) return cached->second;
        }
        auto bitmap = BitmapData::load(resourceNames[id]);
        if (useCache) cachedBitmapData[id] = bitmap;
        return bitmap;
    }
    reportMiss("[nme.Assets] There is no BitmapData asset with an ID of ", id, 78, "getBitmapData");
    return nullptr;
}

std::shared_ptr<ByteArray> Assets::getBytes(const std::string& id) {
    initialize();
    const auto it = resourceNames.find(id);
    // Any listed identifier is read here, whatever its kind.
    if (it != resourceNames.end()) return ByteArray::readFile(it->second);
    reportMiss("[nme.Assets] There is no String or ByteArray asset with an ID of ", id, 97,
               "getBytes");
    return nullptr;
}

std::shared_ptr<Font> Assets::getFont(const std::string& id) {
    initialize();
    const std::string* kind = kindOf(id);
    if (kind && *kind == "font") return std::make_shared<Font>(resourceNames[id]);
    reportMiss("[nme.Assets] There is no Font asset with an ID of ", id, 116, "getFont");
    return nullptr;
}

const std::string* Assets::getResourceName(const std::string& id) {
    initialize();
    const auto it = resourceNames.find(id);
    return it == resourceNames.end() ? nullptr : &it->second;
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id) {
    initialize();
    const std::string* kind = kindOf(id);
    if (kind && *kind == "sound") {
        return std::make_shared<Sound>(URLRequest(resourceNames[id]), nullptr, false);
    }
    if (kind && *kind == "music") {
        return std::make_shared<Sound>(URLRequest(resourceNames[id]), nullptr, true);
    }
    reportMiss("[nme.Assets] There is no Sound asset with an ID of ", id, 152, "getSound");
    return nullptr;
}

std::shared_ptr<std::string> Assets::getText(const std::string& id) {
    const auto bytes = getBytes(id);
    if (!bytes) return nullptr;
    // Rewinds first, so the whole buffer becomes the text.
    bytes->position = 0;
    return std::make_shared<std::string>(bytes->readUTFBytes(bytes->length()));
}

}  // namespace nme::installer
