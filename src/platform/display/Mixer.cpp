/*
 * Plays sounds and music through SDL_mixer, opened on first play, tracking each started
 * SoundChannel by its mixer channel number, with MUSIC for the music stream. The finish callbacks
 * only queue channel numbers under finishedLock_. dispatchFinished, called from Lib::poll, sends
 * SOUND_COMPLETE to channels that really stopped and to channels displaced by a newer sound on the
 * same number. stop() drops a channel without a completion event.
 */
#include "detail/Mixer.h"

#include <alsa/asoundlib.h>

#include "Event.h"

namespace nme::detail {

namespace {

constexpr int kChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

// ALSA writes every failed probe for a sound card to standard error. Without
// a card the game stays silent by design, so these say nothing a player
// needs.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

Mixer::~Mixer() {
    close();
}

bool Mixer::open() {
    if (state_ == State::CLOSED) {
        // Marked unavailable before trying, so a failure is not retried until close() sets CLOSED
        // again.
        state_ = State::UNAVAILABLE;
        snd_lib_error_set_handler(&ignoreAlsaMessage);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
            // Releases the audio subsystem that was just started, since the mixer could not open.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        Mix_ChannelFinished(&Mixer::channelFinished);
        Mix_HookMusicFinished(&Mixer::musicFinished);
        state_ = State::OPEN;
    }
    return state_ == State::OPEN;
}

void Mixer::forgetChannels() {
    playing_.clear();
    over_.clear();
    if (state_ == State::OPEN) {
        // Halting may queue finish notices; clearing finished_ afterwards drops them, so forgotten
        // channels get no event.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    std::lock_guard lock(finishedLock_);
    finished_.clear();
}

void Mixer::close() {
    forgetChannels();
    if (state_ == State::OPEN) {
        // The callbacks are unhooked before closing, so no notice arrives for a closed mixer.
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state_ = State::CLOSED;
}

std::shared_ptr<SoundChannel> Mixer::play(Mix_Chunk* chunk) {
    if (!chunk || !open()) return nullptr;
    // -1 takes the first free channel; a negative result means none is free, and the caller gets
    // nullptr.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    return channel < 0 ? nullptr : started(channel);
}

std::shared_ptr<SoundChannel> Mixer::play(Mix_Music* music) {
    if (!music || !open()) return nullptr;
    // New music replaces the old, which then counts as stopped.
    playing_.erase(MUSIC);
    return Mix_PlayMusic(music, 0) != 0 ? nullptr : started(MUSIC);
}

std::shared_ptr<SoundChannel> Mixer::started(int channel) {
    auto earlier = playing_.find(channel);
    // The number is being reused while an older SoundChannel still holds it, so the older one is
    // queued in over_ for its completion event.
    if (earlier != playing_.end()) {
        over_.push_back(std::move(earlier->second));
        playing_.erase(earlier);
    }
    auto sound = std::make_shared<SoundChannel>(
        std::make_unique<SoundChannel::Impl>(SoundChannel::Impl{channel}));
    playing_[channel] = sound;
    return sound;
}

void Mixer::stop(SoundChannel& sound) {
    int channel = sound.impl().channel;
    auto found = playing_.find(channel);
    // A channel that is over may have passed its mixer channel on.
    if (found == playing_.end() || found->second.get() != &sound) return;
    playing_.erase(found);
    if (channel == MUSIC) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(channel);
    }
}

bool Mixer::stillPlaying(int channel) const {
    return channel == MUSIC ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

void Mixer::dispatchFinished() {
    std::vector<int> finished;
    {
        std::lock_guard lock(finishedLock_);
        // Swapping under the lock keeps it held only briefly, so callbacks can queue while events
        // are sent.
        finished.swap(finished_);
    }
    std::vector<std::shared_ptr<SoundChannel>> over;
    over.swap(over_);
    for (int channel : finished) {
        auto found = playing_.find(channel);
        // A notice may be stale if a newer sound has already started on that number, so a channel
        // still playing is kept.
        if (found != playing_.end() && !stillPlaying(channel)) {
            over.push_back(std::move(found->second));
            playing_.erase(found);
        }
    }
    // Listeners may start or stop sounds; looping over local copies keeps those changes from
    // disturbing this pass.
    for (const auto& sound : over) {
        Event complete(Event::SOUND_COMPLETE);
        sound->dispatchEvent(complete);
    }
}

void Mixer::channelFinished(int channel) {
    Mixer& mixer = instance();
    std::lock_guard lock(mixer.finishedLock_);
    mixer.finished_.push_back(channel);
}

void Mixer::musicFinished() {
    Mixer& mixer = instance();
    std::lock_guard lock(mixer.finishedLock_);
    mixer.finished_.push_back(MUSIC);
}

}  // namespace nme::detail
