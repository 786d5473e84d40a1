// The one window the program opens, as SDL holds it: titled "The Quillowan",
// 800 x 600 and resizable.
#include <SDL.h>

#include <string>

#include "GameFixture.h"
#include "levels/Layouts.h"
#include "shell/ApplicationMain.h"

namespace quillowan::testing {

namespace {

// The windows SDL has open: their number, and the title, size and flags of
// the last one found.
struct Windows {
    int count = 0;
    std::string title;
    int width = 0, height = 0;
    Uint32 flags = 0;
};

// A first level that, in its first tick, notes the windows that are open and
// then asks the program to end, as closing the window does.
class WindowWatch : public levels::Level1 {
  public:
    static inline Windows seen;
    void update() override {
        Level::update();
        if (noted) return;
        noted = true;
        seen = {};
        // SDL numbers its windows from 1 each time the video starts.
        for (Uint32 id = 1; id <= 64; ++id) {
            SDL_Window* window = SDL_GetWindowFromID(id);
            if (!window) continue;
            ++seen.count;
            seen.title = SDL_GetWindowTitle(window);
            SDL_GetWindowSize(window, &seen.width, &seen.height);
            seen.flags = SDL_GetWindowFlags(window);
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    bool noted = false;
};

}  // namespace

TEST(WindowTest, TheProgramOpensOneResizableWindowTitledTheQuillowan) {
    // SDL's dummy video driver keeps every window property without a display.
    const ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    resetClassState();
    nme::Lib::shutdown();
    levels::Level::levels = {levels::Level::make<WindowWatch>()};

    EXPECT_EQ(ApplicationMain::run(), 0);
    EXPECT_EQ(WindowWatch::seen.count, 1);
    EXPECT_EQ(WindowWatch::seen.title, "The Quillowan");
    EXPECT_EQ(WindowWatch::seen.width, 800);
    EXPECT_EQ(WindowWatch::seen.height, 600);
    EXPECT_TRUE(WindowWatch::seen.flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(WindowWatch::seen.flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS));

    resetClassState();
    nme::Lib::shutdown();
}

}  // namespace quillowan::testing
