// Files the display tests make for themselves: scratch paths of this process
// and small WAV files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace quillowan::testing {

// A path of this process's own under the temporary directory.
inline std::filesystem::path scratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("quill-display-" + std::to_string(::getpid()) + "-" + name);
}

// A mono 16-bit WAV of the given number of silent samples.
inline void writeWav(const std::filesystem::path& path, int samples) {
    auto le = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    le(out, 36 + samples * 2, 4);
    out << "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);          // PCM
    le(out, 1, 2);          // mono
    le(out, 22050, 4);      // rate
    le(out, 22050 * 2, 4);  // bytes per second
    le(out, 2, 2);          // block
    le(out, 16, 2);         // bits
    out << "data";
    le(out, samples * 2, 4);
    for (int i = 0; i < samples; ++i) le(out, 0, 2);
}

}  // namespace quillowan::testing
