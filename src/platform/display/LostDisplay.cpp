#include "detail/LostDisplay.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace nme::detail {

namespace {

::Window gameWindow = 0;
XErrorHandler laterErrors = nullptr;

// Xlib cannot carry on once its connection is gone, and no exception may
// unwind through its C frames, so the process ends here. Nothing else runs:
// SDL's and the game's own clean-up would talk to the display again.
[[noreturn]] void lost() {
    std::fflush(stdout);
    std::fputs("Error: lost the connection to the display\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] int onLostConnection(Display*) {
    lost();
}

// A window destroyed by another client shows as requests on it that fail;
// every other error goes where it went before.
int onError(Display* display, XErrorEvent* error) {
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
        error->resourceid == gameWindow) {
        lost();
    }
    return laterErrors ? laterErrors(display, error) : 0;
}

}  // namespace

void endOnLostDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    gameWindow = info.info.x11.window;
    // A write to a server that has gone raises SIGPIPE, which would end the
    // process before Xlib sees the error; ignored, the write fails instead
    // and Xlib calls the handler.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(&onLostConnection);
    laterErrors = XSetErrorHandler(&onError);
}

}  // namespace nme::detail
