// What the loop and the application need of the running timers. Private to
// the display layer.
#pragma once

namespace nme::detail {

// Stops and forgets every timer.
void stopAllTimers();
// The earliest due time of a running timer, or infinity.
double nextTimerDue();

}  // namespace nme::detail
