#pragma once

#include <stdexcept>
#include <string>

namespace nape {

// Errors of the engine. what() always begins with "Error: ".
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error("Error: " + message) {}
};

}  // namespace nape
