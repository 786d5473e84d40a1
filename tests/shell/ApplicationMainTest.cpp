#include <cstdlib>

#include "GameFixture.h"
#include "shell/ApplicationMain.h"

namespace quillowan::testing {

// Without a usable display the window cannot open: the error reaches the
// entry's guard, its text goes to the "Error" box (standard error here) and
// the program ends with status 1, never a success.
TEST(ApplicationMainTest, AnErrorAtStartUpIsShownAndEndsWithStatusOne) {
    nme::Lib::shutdown();
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = ApplicationMain::run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("Error: "), std::string::npos) << err;
    resetClassState();
    nme::Lib::shutdown();
}

}  // namespace quillowan::testing
