/*
 * Formats a trace line from the caller's file and line and writes it to standard output at once.
 */
#include "Log.h"

#include <cstdio>

namespace nme {

void Log::trace(const std::string& message, const PosInfos& pos) {
    std::string line = pos.fileName + ":" + std::to_string(pos.lineNumber) + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace nme
