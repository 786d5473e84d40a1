/*
 * Opens an SDL window and runs the game loop. Each pass sleeps until the next frame or timer is
 * due, hands queued events to the stage, polls Lib, and draws when a frame is due. Cairo draws
 * into the window surface directly when its pixel format allows, or else into a separate image
 * that is converted after each draw. A frame is redrawn only when the described scene differs from
 * the last one drawn or a surface was newly attached. It is shown only after a redraw or an
 * expose.
 */
#include "detail/Window.h"

#include <algorithm>
#include <cmath>

#include "Lib.h"
#include "MouseEvent.h"
#include "Stage.h"
#include "detail/LostDisplay.h"
#include "detail/QuitSignal.h"
#include "detail/Renderer.h"
#include "detail/SceneState.h"
#include "detail/Timers.h"

namespace nme::detail {

namespace {

SDL_Window* openWindow(const std::string& title, int width, int height, int flags) {
    // With no display SDL falls back on drivers that show nothing; the game
    // would then run unseen and could not be closed.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An offscreen or dummy driver is accepted only when SDL_VIDEODRIVER names exactly that
    // driver.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        throw std::runtime_error("Error: cannot open the window: no display");
    }
    Uint32 sdlFlags = SDL_WINDOW_SHOWN;
    if (flags & Lib::RESIZABLE) sdlFlags |= SDL_WINDOW_RESIZABLE;
    if (flags & Lib::BORDERLESS) sdlFlags |= SDL_WINDOW_BORDERLESS;
    if (flags & Lib::FULLSCREEN) sdlFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, sdlFlags);
    if (!window)
        throw std::runtime_error(std::string("Error: cannot open the window: ") + SDL_GetError());
    endOnLostDisplay(window);
    return window;
}

}  // namespace

Window::Window(const std::string& title, int width, int height, int flags)
    : window_(openWindow(title, width, height, flags)) {}

Window::~Window() = default;

void Window::run(Stage& stage, double frameRate) {
    // A frame rate of zero or less gives 60 frames a second. For example, a rate of 30 gives 33.3
    // ms per frame.
    const double frameMs = 1000.0 / (frameRate > 0 ? frameRate : 60);
    double nextFrame = Lib::getTimer();
    for (;;) {
        // A SIGTERM or SIGINT remembered since the last pass ends the loop before it waits again.
        if (quitAsked()) return;
        double now = Lib::getTimer();
        double wake = std::min(nextFrame, nextTimerDue());
        // The wait rounds up to whole milliseconds, so the loop wakes at or just after the due
        // time. For example, something due in 2.2 ms waits 3 ms.
        int timeout = wake <= now ? 0 : static_cast<int>(std::ceil(wake - now));
        SDL_Event event;
        // The first event ends the wait, and all events already queued are handled before Lib is
        // polled. A quit event leaves the loop at once.
        if (SDL_WaitEventTimeout(&event, timeout)) {
            do {
                if (!handle(event, stage)) return;
            } while (SDL_PollEvent(&event));
        }
        Lib::poll();
        now = Lib::getTimer();
        if (now >= nextFrame) {
            draw(stage);
            nextFrame += frameMs;
            // After a stall, keep the rhythm instead of drawing to catch up.
            if (nextFrame <= now) nextFrame = now + frameMs;
        }
    }
}

bool Window::handle(const SDL_Event& event, Stage& stage) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                mouse(stage, MouseEvent::MOUSE_DOWN, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                mouse(stage, MouseEvent::MOUSE_UP, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            mouse(stage, MouseEvent::MOUSE_MOVE, event.motion.x, event.motion.y);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The old surface no longer fits, so draw attaches a new one on its next call.
                pixels_ = nullptr;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The pixels are kept, so they only need to be shown again.
                mustShow_ = true;
            }
            break;
        default:
            break;
    }
    return true;
}

void Window::mouse(Stage& stage, const char* type, int x, int y) {
    int windowWidth, windowHeight, pixelWidth, pixelHeight;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    SDL_GetWindowSizeInPixels(window_.get(), &pixelWidth, &pixelHeight);
    // Window points to pixels (they differ on high-density screens), then to
    // the stage.
    double px = windowWidth > 0 ? x * static_cast<double>(pixelWidth) / windowWidth : x;
    double py = windowHeight > 0 ? y * static_cast<double>(pixelHeight) / windowHeight : y;
    // For example, a window 800 points wide with 1600 pixels doubles x, so point 100 becomes pixel
    // 200 before the stage's placement is undone.
    Stage::Point at = stage.stagePoint(px, py, pixelWidth, pixelHeight);
    stage.dispatchMouse(type, at.x, at.y);
}

bool Window::attachSurface() {
    SDL_Surface* pixels = SDL_GetWindowSurface(window_.get());
    if (!pixels) return false;
    Uint32 format = pixels->format->format;
    // For these two formats Cairo draws straight into the window's pixels. Any other format gets
    // its own RGB24 image, which draw converts.
    direct_ = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (direct_) {
        target_.reset(cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(pixels->pixels), CAIRO_FORMAT_RGB24, pixels->w, pixels->h,
            pixels->pitch));
    } else {
        target_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels->w, pixels->h));
    }
    cr_.reset(cairo_create(target_.get()));
    pixels_ = pixels;
    // The new surface holds none of the last scene, so the next draw must redraw even when the
    // scene is unchanged.
    mustDraw_ = true;
    return true;
}

void Window::draw(Stage& stage) {
    // Without a surface nothing is drawn this frame, and attaching is tried again on the next
    // frame.
    if (!pixels_ && !attachSurface()) return;
    std::vector<double> scene = describeScene(stage, pixels_->w, pixels_->h);
    // lastScene_ is replaced only after an actual draw, so an unchanged scene costs one
    // description and one comparison.
    if (mustDraw_ || scene != lastScene_) {
        Renderer::drawStage(cr_.get(), stage, pixels_->w, pixels_->h);
        cairo_surface_flush(target_.get());
        if (!direct_) {
            SDL_ConvertPixels(pixels_->w, pixels_->h, SDL_PIXELFORMAT_RGB888,
                              cairo_image_surface_get_data(target_.get()),
                              cairo_image_surface_get_stride(target_.get()),
                              pixels_->format->format, pixels_->pixels, pixels_->pitch);
        }
        lastScene_ = std::move(scene);
        mustDraw_ = false;
        mustShow_ = true;
    }
    // An expose with no scene change shows the kept pixels without drawing them again.
    if (mustShow_) {
        SDL_UpdateWindowSurface(window_.get());
        mustShow_ = false;
    }
}

}  // namespace nme::detail
