// What happens when the window system goes away under the running game: the
// X server ends, another client kills the game's connection, or another
// client destroys the game's window. Private to the display layer.
#pragma once

#include <SDL.h>

namespace nme::detail {

// From now on, losing the connection to the X display, or the given window,
// prints "Error: lost the connection to the display" on standard error and
// ends the process with status 1, instead of Xlib's own messages (or, when
// the loss shows first as a failed write, a silent end by SIGPIPE).
void endOnLostDisplay(SDL_Window* window);

}  // namespace nme::detail
