/*
 * Calls nme::Lib::endOnQuitSignals before the application runs, then returns
 * ApplicationMain::run's result as the process exit status.
 */
#include "display/Lib.h"
#include "shell/ApplicationMain.h"

int main() {
    nme::Lib::endOnQuitSignals();
    return quillowan::ApplicationMain::run();
}
