// The program's window and its loop: events in, timers and finished sounds
// polled, the stage drawn at the frame rate, and sleep in between. Private to
// the display layer.
#pragma once

#include <string>
#include <vector>

#include "SdlHandles.h"

namespace nme {
class Stage;
}

namespace nme::detail {

class Window {
  public:
    // Throws an "Error: " text when there is no display or no window.
    Window(const std::string& title, int width, int height, int flags);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs until the window is closed or the process is asked to end.
    void run(Stage& stage, double frameRate);

  private:
    // false once the loop should end.
    bool handle(const SDL_Event& event, Stage& stage);
    void mouse(Stage& stage, const char* type, int x, int y);
    void draw(Stage& stage);
    bool attachSurface();

    SdlVideo video_;
    SdlWindow window_;
    // The window's pixels and a cairo surface drawing straight into them, or
    // into an image of our own when their format is not cairo's.
    SDL_Surface* pixels_ = nullptr;
    CairoSurface target_;
    CairoContext cr_;
    bool direct_ = false;
    bool mustDraw_ = true;
    bool mustShow_ = false;
    std::vector<double> lastScene_;
};

}  // namespace nme::detail
