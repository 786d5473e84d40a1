// What the loop polls (timers, finished sounds) and the application's own
// services: the stage, sounds that cannot play, the trace line, sizes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ScopedEnv.h"
#include "ScratchFiles.h"
#include "display/Display.h"

namespace {

using nme::Lib;
using nme::Timer;
using quillowan::testing::scratchPath;
using quillowan::testing::writeWav;

// Each test gets a headless stage and a clock it controls. Timers are driven by setting now_ and
// calling poll, not by waiting.
class DisplayLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        Lib::createHeadless();
        // The clock lambda reads now_ through this, so it must not be called after the fixture is
        // gone. TearDown shuts the library down first.
        Lib::setClock([this] { return now_; });
    }
    void TearDown() override { Lib::shutdown(); }

    // SDL's dummy audio driver plays sounds out in real time with no sound
    // card, so the sound tests run on every machine, inside ctest or not.
    const quillowan::testing::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    // Starts at 0, so timers created in a test count their first period from time 0.
    double now_ = 0;
};

// At 100 four runs are owed: those due at 40, 60, 80 and 100. Passes four to seven bring the count
// from 1 to 5, one run each, and the eighth pass at 100 finds nothing due. The run at 120 leaves
// nextDue at 140, so the schedule stays on the 20 ms grid instead of restarting from the late
// time.
TEST_F(DisplayLoop, LateTimerCatchesUpOneRunPerPass) {
    auto timer = Timer::create(20);
    int runs = 0;
    timer->run = [&] { ++runs; };

    struct Pass {
        double now;
        int runs;  // in total after the pass
    };
    // Due at 20, 40, 60, ...: at 100 four runs are owed, one per pass.
    for (const Pass& pass : std::vector<Pass>{{10, 0},
                                              {20, 1},
                                              {20, 1},
                                              {100, 2},
                                              {100, 3},
                                              {100, 4},
                                              {100, 5},
                                              {100, 5},
                                              {120, 6}}) {
        now_ = pass.now;
        Lib::poll();
        EXPECT_EQ(runs, pass.runs) << "pass at " << pass.now;
    }
    EXPECT_EQ(timer->nextDue(), 140);

    // After stop, a time far past due still brings no run, and running reports false.
    timer->stop();
    now_ = 1000;
    Lib::poll();
    EXPECT_EQ(runs, 6);
    EXPECT_FALSE(timer->running());
}

// Both timers are due at 10. The expectation holds only if first runs before second in this pass
// and the stop takes effect within the same pass.
TEST_F(DisplayLoop, TimerStoppedByAnotherInTheSamePassDoesNotRun) {
    auto first = Timer::create(10);
    auto second = Timer::create(10);
    int secondRuns = 0;
    first->run = [&] { second->stop(); };
    second->run = [&] { ++secondRuns; };
    now_ = 10;
    Lib::poll();
    EXPECT_EQ(secondRuns, 0);
}

// Two unplayable paths, one missing file and one text file named .wav. Each is tried as a sound
// and as music, and play must return nullptr without throwing.
TEST_F(DisplayLoop, SoundsThatCannotPlayGiveNoChannel) {
    auto dir = scratchPath("sounds");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "noise.wav") << "this is not a sound file";
    for (const std::string& path :
         {std::string("snd/no-such-sound.wav"), (dir / "noise.wav").string()}) {
        for (bool music : {false, true}) {
            SCOPED_TRACE(path + (music ? " as music" : " as sound"));
            nme::Sound sound(nme::URLRequest(path), nullptr, music);
            EXPECT_EQ(sound.play(), nullptr);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(DisplayLoop, FinishedSoundCompletesOnThePollingThread) {
    auto path = scratchPath("blip.wav");
    writeWav(path, 441);
    nme::Sound sound{nme::URLRequest(path.string())};
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);

    // Recorded on the thread that calls poll. The listener compares against it to show completion
    // is announced there and not on the mixer's thread.
    const auto pollingThread = std::this_thread::get_id();
    int completions = 0;
    channel->addEventListener(nme::Event::SOUND_COMPLETE, [&](nme::Event& event) {
        EXPECT_EQ(std::this_thread::get_id(), pollingThread);
        EXPECT_EQ(event.target(), channel.get());
        ++completions;
    });
    // The mixer finishes the sound on its own thread; only a poll announces it.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (completions == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Lib::poll();
    }
    EXPECT_EQ(completions, 1);
    std::filesystem::remove(path);
}

// ALSA probes for a sound card when the mixer opens; with no card it would
// fill the terminal with its failures. With a card it says nothing anyway.
TEST_F(DisplayLoop, OpeningTheSoundDeviceKeepsStandardErrorClean) {
    // Set after the fixture's dummy value, so this test opens the device through ALSA.
    const quillowan::testing::ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
    auto path = scratchPath("probe.wav");
    writeWav(path, 441);

    // The capture covers both play and shutdown, so output from opening and from closing the
    // device is caught. The channel returned by play is discarded.
    testing::internal::CaptureStderr();
    nme::Sound(nme::URLRequest(path.string())).play();
    Lib::shutdown();
    const std::string err = testing::internal::GetCapturedStderr();

    std::filesystem::remove(path);
    EXPECT_EQ(err, "");
}

TEST_F(DisplayLoop, TraceWritesFileLineAndMessage) {
    testing::internal::CaptureStdout();
    // Only the file name and line number appear before the message.
    nme::Log::trace("hello", nme::PosInfos{"Main.hx", 42, "Main", "main"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Main.hx:42: hello\n");
}

TEST_F(DisplayLoop, HeadlessStageIsTheRootsStage) {
    // Recreated with an explicit size and colour, replacing the stage made in SetUp.
    Lib::createHeadless(640, 480, 0x123456);
    ASSERT_NE(Lib::stage(), nullptr);
    EXPECT_EQ(Lib::current()->stage(), Lib::stage().get());
    EXPECT_EQ(Lib::stage()->stageWidth(), 640);
    EXPECT_EQ(Lib::stage()->stageHeight(), 480);
    EXPECT_EQ(Lib::stage()->color(), 0x123456u);
}

// The circle of radius 10 is 20 across. The turned bar is 10 wide and 100 tall. In the group, the
// circle spans x -5 to 15, and the bar, turned and moved to x 50, spans x 40 to 50 and y 0 to 100.
// That gives a width of 55 and a height of 105, measured from -5.
TEST_F(DisplayLoop, SizesFollowTheDrawing) {
    auto circle = std::make_shared<nme::Sprite>();
    circle->graphics().beginFill(0);
    circle->graphics().drawCircle(5, 5, 10);
    auto bar = std::make_shared<nme::Sprite>();
    bar->graphics().beginFill(0);
    bar->graphics().drawRect(0, 0, 100, 10);
    bar->setRotation(90);
    auto group = std::make_shared<nme::Sprite>();
    group->addChild(circle);
    group->addChild(bar);
    // Moved after being added; the group's expected width of 55 already includes the move.
    bar->setX(50);
    nme::TextField field;

    struct Case {
        const char* name;
        const nme::DisplayObject& object;
        double width, height;
    };
    for (const Case& c :
         {Case{"circle", *circle, 20, 20}, Case{"turned bar", *bar, 10, 100},
          Case{"group", *group, 55, 105}, Case{"new text field", field, 100, 100}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.object.width(), c.width, 1e-9);
        EXPECT_NEAR(c.object.height(), c.height, 1e-9);
    }
}

}  // namespace
