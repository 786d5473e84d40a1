// The application: the window and its loop, or a headless stage for tests;
// the clock, the error box and the program's identity.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "BitmapData.h"
#include "MovieClip.h"
#include "Stage.h"

namespace nme {

class Lib {
  public:
    static constexpr int FULLSCREEN = 1;
    static constexpr int BORDERLESS = 2;
    static constexpr int RESIZABLE = 4;
    static constexpr int HARDWARE = 8;

    static void setPackage(const std::string& company, const std::string& file,
                           const std::string& package, const std::string& version);
    // Opens the window, calls onLoaded once the stage exists, then runs the
    // loop (timers, mouse, sound completion, drawing at frameRate) until the
    // window is closed or the process is asked to end. Throws on failure to
    // open the window, and lets errors from callbacks leave the loop.
    static void create(std::function<void()> onLoaded, int width, int height, double frameRate,
                       std::uint32_t color, int flags, const std::string& title,
                       std::shared_ptr<BitmapData> icon = nullptr);

    // The root display object; its stage is the game's stage.
    static std::shared_ptr<MovieClip> current();
    static std::shared_ptr<Stage> stage();

    // Headless: a stage of the given size with no window, for tests. Replaces
    // any earlier stage, drops every timer and sound channel.
    static void createHeadless(int width = 800, int height = 600, std::uint32_t color = 0xFFFFFF);
    // Tears the headless or windowed application state down.
    static void shutdown();

    // Milliseconds since start; tests may replace the clock.
    static double getTimer();
    static void setClock(std::function<double()> clock);
    // One pass of the loop's polling: due timers, then finished channels.
    static void poll();

    // From now on SIGTERM and SIGINT end the loop as closing the window does,
    // and one that comes before the loop starts ends it at its first pass.
    // The program calls this first, so that a quit signal at any moment ends
    // it normally.
    static void endOnQuitSignals();

    // The message box captioned "Error"; standard error where no display can show it.
    static void showErrorBox(const std::string& text);
};

}  // namespace nme
