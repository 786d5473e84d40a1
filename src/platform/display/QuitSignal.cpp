#include "detail/QuitSignal.h"

#include <csignal>

namespace nme::detail {

namespace {

volatile std::sig_atomic_t asked = 0;

void remember(int) {
    asked = 1;
}

}  // namespace

void catchQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = &remember;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // The program's launcher holds both back while the game loads; one that
    // came meanwhile arrives here, now, and is remembered.
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    sigprocmask(SIG_UNBLOCK, &quit, nullptr);
}

bool quitAsked() {
    return asked != 0;
}

}  // namespace nme::detail
