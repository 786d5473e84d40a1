// The trace facility: one line per message on standard output.
#pragma once

#include <string>

namespace nme {

struct PosInfos {
    std::string fileName;
    int lineNumber = 0;
    std::string className;
    std::string methodName;
};

class Log {
  public:
    // Writes "fileName:lineNumber: message" and a newline to standard output.
    static void trace(const std::string& message, const PosInfos& pos);
};

}  // namespace nme
