#include "shell/ApplicationMain.h"

int main() {
    return quillowan::ApplicationMain::run();
}
