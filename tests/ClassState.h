// The game's class-level state back as a fresh program has it, for tests and
// benchmarks that play the game more than once in one process.
#pragma once

#include "core/Main.h"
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

}  // namespace quillowan::testing
