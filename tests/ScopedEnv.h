// An environment variable set for one test or one block of it, for the tests
// that choose SDL's video or audio driver.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace quillowan::testing {

// Sets an environment variable, or unsets it when given nullptr, for the life
// of the object, then puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* previous = std::getenv(name);
        if (previous) previous_ = previous;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

}  // namespace quillowan::testing
