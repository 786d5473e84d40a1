// A sound effect (played on a free channel) or, with music set, streamed music.
// A relative path is found beside the program.
#pragma once

#include <memory>
#include <string>

#include "EventDispatcher.h"
#include "SoundChannel.h"

namespace nme {

struct URLRequest {
    std::string url;
    explicit URLRequest(std::string url) : url(std::move(url)) {}
};

class SoundLoaderContext {};

class Sound : public EventDispatcher {
  public:
    Sound(const URLRequest& request, std::shared_ptr<SoundLoaderContext> context = nullptr,
          bool music = false);
    ~Sound() override;
    bool isMusic() const { return music_; }
    const std::string& url() const { return url_; }
    // A channel, or nullptr without an audio device, a decodable file or a
    // free channel.
    std::shared_ptr<SoundChannel> play();

    struct Impl;

  private:
    std::string url_;
    bool music_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nme
