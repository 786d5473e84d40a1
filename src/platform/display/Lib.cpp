/*
 * Keeps the stage, root clip and clock in one function-local static, which create() and
 * createHeadless() fill and shutdown() empties. create opens the window, builds the stage as
 * headless mode does, calls onLoaded and then runs the window loop; a guard calls shutdown however
 * create leaves. getTimer reads a clock that can be replaced, and poll drives due timers and then
 * finished sounds.
 */
#include "Lib.h"

#include <chrono>
#include <cstdio>

#include "Timer.h"
#include "detail/Mixer.h"
#include "detail/QuitSignal.h"
#include "detail/Timers.h"
#include "detail/Window.h"

namespace nme {

namespace {

// Set during static initialisation, so the default clock counts from program start.
const auto processStart = std::chrono::steady_clock::now();

double millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     processStart)
        .count();
}

struct Application {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<MovieClip> current;
    std::function<double()> clock = millisecondsSinceStart;
};

Application& app() {
    static Application application;
    return application;
}

// Leaves nothing of the application behind, however create() ends.
struct ShutdownOnExit {
    ShutdownOnExit() = default;
    ShutdownOnExit(const ShutdownOnExit&) = delete;
    ShutdownOnExit& operator=(const ShutdownOnExit&) = delete;
    // Runs on an exception as well, so timers and audio are torn down in both cases.
    ~ShutdownOnExit() { Lib::shutdown(); }
};

}  // namespace

// SDL has no use for the application's identity: it is accepted, not kept.
void Lib::setPackage(const std::string&, const std::string&, const std::string&,
                     const std::string&) {}

void Lib::create(std::function<void()> onLoaded, int width, int height, double frameRate,
                 std::uint32_t color, int flags, const std::string& title,
                 std::shared_ptr<BitmapData> /*icon*/) {
    detail::Window window(title, width, height, flags);
    // Declared after the window so that it is destroyed first: shutdown runs while the window
    // still exists.
    ShutdownOnExit shutdownOnExit;
    createHeadless(width, height, color);
    if (onLoaded) onLoaded();
    window.run(*app().stage, frameRate);
}

std::shared_ptr<MovieClip> Lib::current() {
    return app().current;
}

std::shared_ptr<Stage> Lib::stage() {
    return app().stage;
}

void Lib::createHeadless(int width, int height, std::uint32_t color) {
    // Timers and channels from an earlier stage go before the new stage replaces it.
    detail::stopAllTimers();
    detail::Mixer::instance().forgetChannels();
    auto stage = std::make_shared<Stage>(width, height, color);
    auto current = std::make_shared<MovieClip>();
    stage->addChild(current);
    app().stage = std::move(stage);
    app().current = std::move(current);
}

void Lib::shutdown() {
    detail::stopAllTimers();
    detail::Mixer::instance().close();
    app().current.reset();
    app().stage.reset();
    // Restores the real clock so that a clock set by a test does not outlive it.
    app().clock = millisecondsSinceStart;
}

double Lib::getTimer() {
    return app().clock();
}

void Lib::setClock(std::function<double()> clock) {
    app().clock = clock ? std::move(clock) : millisecondsSinceStart;
}

void Lib::poll() {
    Timer::pollAll(getTimer());
    detail::Mixer::instance().dispatchFinished();
}

void Lib::endOnQuitSignals() {
    detail::catchQuitSignals();
}

void Lib::showErrorBox(const std::string& text) {
    // A nonzero result means no box could be shown, so the text goes to standard error.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
}

}  // namespace nme
