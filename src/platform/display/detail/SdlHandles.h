// Owning handles for SDL and SDL_mixer objects, each freed by its library's
// own function. Private to the display layer.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "CairoHandles.h"

namespace nme::detail {

using SdlWindow = std::unique_ptr<SDL_Window, FreeWith<SDL_DestroyWindow>>;
using SdlSurface = std::unique_ptr<SDL_Surface, FreeWith<SDL_FreeSurface>>;
using SdlText = std::unique_ptr<char, FreeWith<SDL_free>>;
using MixChunk = std::unique_ptr<Mix_Chunk, FreeWith<Mix_FreeChunk>>;
using MixMusic = std::unique_ptr<Mix_Music, FreeWith<Mix_FreeMusic>>;

// SDL's video, started for the lifetime of the object. The last subsystem to
// stop also shuts SDL down, which releases what SDL holds for itself.
class SdlVideo {
  public:
    SdlVideo() {
        // Draw through the window system's own shared-memory image: a texture
        // framebuffer would start an OpenGL renderer, which in software costs
        // more than it saves.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("Error: cannot start the video: ") +
                                     SDL_GetError());
        }
    }
    ~SdlVideo() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace nme::detail
