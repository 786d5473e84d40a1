// One playing sound. Dispatches "soundComplete" on the main loop when its
// sound has finished.
#pragma once

#include <memory>

#include "EventDispatcher.h"

namespace nme {

class SoundChannel : public EventDispatcher {
  public:
    ~SoundChannel() override;
    void stop();

    struct Impl;
    explicit SoundChannel(std::unique_ptr<Impl> impl);
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nme
