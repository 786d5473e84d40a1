// The working directory changed for one test or one block of it, for the
// tests of files that must be found beside the program wherever it starts.
#pragma once

#include <filesystem>

namespace quillowan::testing {

class ScopedCwd {
  public:
    explicit ScopedCwd(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd() { std::filesystem::current_path(previous_); }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace quillowan::testing
