// The audio device, opened on first use, and the channels now playing. The
// mixer reports finished channels on its audio thread; they are handed to the
// main loop through a locked queue and announced there. Private to the
// display layer.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "../SoundChannel.h"
#include "SdlHandles.h"

namespace nme {

struct SoundChannel::Impl {
    int channel;  // a mixer channel, or Mixer::MUSIC
};

namespace detail {

class Mixer {
  public:
    static constexpr int MUSIC = -1;

    static Mixer& instance();
    ~Mixer();

    // Opens the device if it is not open; false when there is none.
    bool open();
    // Halts every sound and forgets every channel.
    void forgetChannels();
    // The same, and closes the device.
    void close();

    // A channel playing the chunk or the music, or nullptr if none is free.
    std::shared_ptr<SoundChannel> play(Mix_Chunk* chunk);
    std::shared_ptr<SoundChannel> play(Mix_Music* music);
    void stop(SoundChannel& channel);

    // Main loop: sends "soundComplete" for every channel that has finished.
    void dispatchFinished();

  private:
    enum class State { CLOSED, OPEN, UNAVAILABLE };

    Mixer() = default;
    static void channelFinished(int channel);
    static void musicFinished();
    std::shared_ptr<SoundChannel> started(int channel);
    bool stillPlaying(int channel) const;

    State state_ = State::CLOSED;
    std::map<int, std::shared_ptr<SoundChannel>> playing_;
    // Channels known to be over before the loop heard of it (their mixer
    // channel was taken by a new sound).
    std::vector<std::shared_ptr<SoundChannel>> over_;

    std::mutex finishedLock_;
    std::vector<int> finished_;  // written on the audio thread
};

}  // namespace detail
}  // namespace nme
