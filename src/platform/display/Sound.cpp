#include "Sound.h"

#include "detail/AssetPath.h"
#include "detail/Mixer.h"

namespace nme {

struct Sound::Impl {
    detail::MixChunk chunk;
    detail::MixMusic music;
};

Sound::Sound(const URLRequest& request, std::shared_ptr<SoundLoaderContext> /*context*/, bool music)
    : url_(request.url), music_(music), impl_(std::make_unique<Impl>()) {
    // Without an audio device nothing is decoded and play() gives no channel.
    if (!detail::Mixer::instance().open()) return;
    detail::AssetFile file = detail::openAsset(url_);
    if (!file) return;
    // The mixer owns the file from here and closes it, whether it decodes or
    // not (streamed music reads it while it plays).
    SDL_RWops* source = SDL_RWFromFP(file.get(), SDL_TRUE);
    if (!source) return;
    file.release();
    if (music_) {
        impl_->music.reset(Mix_LoadMUS_RW(source, 1));
    } else {
        impl_->chunk.reset(Mix_LoadWAV_RW(source, 1));
    }
}

Sound::~Sound() = default;

std::shared_ptr<SoundChannel> Sound::play() {
    auto& mixer = detail::Mixer::instance();
    if (music_) return impl_->music ? mixer.play(impl_->music.get()) : nullptr;
    return impl_->chunk ? mixer.play(impl_->chunk.get()) : nullptr;
}

}  // namespace nme
