#include <functional>
#include <string>

#include "GameFixture.h"
#include "levels/Layouts.h"
#include "shell/ApplicationMain.h"

namespace quillowan::testing {

using levels::Level;

namespace {

// Notes the text of the engine's error that an operation raises, as the
// guard will show it; the error goes on.
void raisedBy(const std::function<void()>& operation, std::string& text) {
    try {
        operation();
    } catch (const std::exception& error) {
        text = error.what();
        throw;
    }
}

// A first level whose floor the engine refuses: an error raised while the
// game starts, inside the start-up procedure.
class BrokenLayout : public levels::Level1 {
  public:
    static inline std::string error;
    std::vector<std::shared_ptr<nape::Shape>> shapes() override {
        std::shared_ptr<nape::Shape> floor;
        // Two corners make no polygon.
        raisedBy(
            [&] {
                floor =
                    std::make_shared<nape::Polygon>(std::vector<nape::Vec2>{{0, 500}, {800, 500}});
            },
            error);
        return {floor};
    }
};

// A first level that, in its third tick, takes a walking kitten's body out of
// the world by itself, which the engine refuses for a body of a compound: an
// error raised during play, inside the timer's tick.
class FaultyPlay : public levels::Level1 {
  public:
    static inline std::string error;
    int ticks = 0;
    void update() override {
        Level::update();
        if (++ticks < 3) return;
        const auto kitten = *aliveKittens->begin();
        raisedBy([&] { kitten->Entity::destroy(); }, error);
    }
};

}  // namespace

// However the program fails, before the window opens, while the game starts
// or during play, the error reaches the entry's guard: its text is shown in
// the "Error" box (on standard error here, with no display to show a box on)
// and the program ends with status 1, never a success, writing nothing on
// standard output.
TEST(ApplicationMainTest, AnUnhandledErrorIsShownAndEndsWithStatusOne) {
    const struct {
        const char* what;
        const char* videoDriver;
        std::function<void()> setUp;
        // What standard error shows: a whole line, or the start of one.
        std::function<std::string()> shown;
    } cases[] = {
        {"no display", nullptr, [] {},
         [] { return std::string("Error: cannot open the window: no display\n"); }},
        {"no video", "no-such-driver", [] {},
         [] { return std::string("Error: cannot start the video: "); }},
        {"an error at start-up", "dummy", [] { Level::levels = {Level::make<BrokenLayout>()}; },
         [] { return BrokenLayout::error + "\n"; }},
        {"an error during play", "dummy", [] { Level::levels = {Level::make<FaultyPlay>()}; },
         [] { return FaultyPlay::error + "\n"; }},
    };
    // Without a display no message box can wait for a click.
    const ScopedEnv display("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnv video("SDL_VIDEODRIVER", c.videoDriver);
        resetClassState();
        nme::Lib::shutdown();
        c.setUp();
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = ApplicationMain::run();
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(out, "");
        const std::string shown = c.shown();
        EXPECT_EQ(shown.rfind("Error: ", 0), 0u) << shown;
        EXPECT_NE(err.find(shown), std::string::npos) << err;
    }
    resetClassState();
    nme::Lib::shutdown();
}

}  // namespace quillowan::testing
