// The game's class-level state back as a fresh program has it, for tests and
// benchmarks that play the game more than once in one process.
#pragma once

#include "core/Main.h"
#include "display/Display.h"
#include "kittens/Blood.h"
#include "kittens/DNAEditor.h"
#include "kittens/Kitten.h"
#include "levels/Level.h"
#include "shell/Assets.h"

namespace quillowan::testing {

inline void resetClassState() {
    levels::Level::current = nullptr;
    levels::Level::levels.clear();
    levels::Level::levelNum = 0;
    Main::mutateKitten = nullptr;
    Main::gameTimer = nullptr;
    Main::space = nullptr;
    Main::stage = nullptr;
    Main::tick = 0;
    Main::geneIndices.clear();
    Kitten::jumpTimer = 0;
    Kitten::sounds.clear();
    Blood::bloods = nullptr;
    DNAEditor::instance = nullptr;
    nme::installer::Assets::initialized = false;
    nme::installer::Assets::resourceNames.clear();
    nme::installer::Assets::resourceTypes.clear();
    nme::installer::Assets::cachedBitmapData.clear();
}

// A fresh game on a headless 800 x 600 stage, for the runs that play it
// without a test fixture. Its clock moves only when its holder ticks.
class HeadlessGame {
  public:
    HeadlessGame() {
        resetClassState();
        nme::Lib::createHeadless(800, 600, 0xFFFFFF);
        nme::Lib::setClock([this] { return now_; });
    }
    ~HeadlessGame() {
        resetClassState();
        nme::Lib::shutdown();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One tick's interval passes and the loop polls once, as the program's
    // own loop does: the game timer runs one tick.
    void tick() {
        now_ += 1000.0 / Main::fps;
        nme::Lib::poll();
    }

  private:
    double now_ = 0;
};

}  // namespace quillowan::testing
