// The program's entry: tells the display framework who the application is,
// asks for the one game window and hands control to Main once the stage
// exists. run() is the last line of error handling.
#pragma once

#include <memory>
#include <string>

#include "display/Display.h"

namespace quillowan {

class ApplicationMain {
  public:
    ApplicationMain() = delete;

    static inline const char* const company = "Pelka";
    static inline const char* const fileName = "TheQuillowan";
    static inline const char* const packageId = "net.pelka.quillowan";
    static inline const char* const version = "1.0.0";

    static void main();
    // A sound for one of the seven sound identifiers; nothing for any other name.
    static std::shared_ptr<nme::Sound> getAsset(const std::string& name);

    // Finds "main" among Main's class-level members and calls it.
    static void startUp();
    // Runs main under the error guard: 0 after a normal close, 1 after an
    // unhandled error has been shown in the "Error" box.
    static int run();
};

}  // namespace quillowan
