/*
 * Stopping passes the channel itself to the shared mixer, which holds its playback.
 */
#include "SoundChannel.h"

#include "detail/Mixer.h"

namespace nme {

SoundChannel::SoundChannel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() {
    detail::Mixer::instance().stop(*this);
}

}  // namespace nme
