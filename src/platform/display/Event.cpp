/*
 * Stopping only sets flags, which the dispatcher reads. Events that are not cancelable ignore both
 * calls.
 */
#include "Event.h"

namespace nme {

void Event::stopPropagation() {
    if (cancelable_) stopped_ = true;
}

void Event::stopImmediatePropagation() {
    if (!cancelable_) return;
    stopped_ = true;
    stoppedImmediately_ = true;
}

}  // namespace nme
