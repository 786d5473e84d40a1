// SIGTERM and SIGINT as a request to end the loop, like closing the window.
// Private to the display layer.
#pragma once

namespace nme::detail {

// From here on, either signal is remembered instead of ending the process,
// one held back before (blocked) included. SDL then keeps its own handler
// out, as it does for any handler already set.
void catchQuitSignals();

// Whether either signal has come since catchQuitSignals().
bool quitAsked();

}  // namespace nme::detail
