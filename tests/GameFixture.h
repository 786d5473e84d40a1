// A headless stage, a seeded generator and fresh class-level state for every
// game test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClassState.h"
#include "ScopedEnv.h"
#include "WorldPoints.h"
#include "core/Main.h"
#include "core/Random.h"
#include "display/Display.h"
#include "kittens/Blood.h"
#include "kittens/DNAEditor.h"
#include "kittens/Kitten.h"
#include "levels/Level.h"
#include "physics/Physics.h"
#include "shell/Assets.h"

namespace quillowan::testing {

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetClassState();
        nme::Lib::createHeadless(800, 600, 0xFFFFFF);
        nme::Lib::setClock([this] { return now; });
        Random::seed(20261214);
    }

    void TearDown() override {
        resetClassState();
        nme::Lib::shutdown();
    }

    // The stage and an empty world, as Main::init leaves them, without a level.
    void makeWorld() {
        Main::stage = nme::Lib::stage();
        Main::space = std::make_shared<nape::Space>(nape::Vec2(0, 500));
    }

    // A press and release at one stage point, as the pointer would make them.
    void clickAt(double x, double y) {
        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, x, y);
        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_UP, x, y);
    }

    // A kitten built from the given genes with a kitten's filter, in no level.
    std::shared_ptr<Kitten> kittenAt(double x, double y,
                                     const std::vector<std::pair<int, int>>& genes = {}) {
        auto kitten = std::make_shared<Kitten>(x, y, kittenFilter);
        for (const auto& [gene, value] : genes) kitten->genes[gene] = value;
        kitten->init();
        return kitten;
    }

    // A kitten of the running level, walking from the given point with the
    // given genes, turned by rotation (radians).
    std::shared_ptr<Kitten> walkingAt(double x, double y,
                                      const std::vector<std::pair<int, int>>& genes = {},
                                      double rotation = 0) {
        const auto kitten = levels::Level::current->createKitten();
        for (const auto& [gene, value] : genes) kitten->genes[gene] = value;
        kitten->x = x;
        kitten->y = y;
        kitten->rotation = rotation;
        kitten->init();
        levels::Level::current->aliveKittens->add(kitten);
        return kitten;
    }

    // Where pictures of drawing tests go, for a person to look at.
    static std::string outputPath(const std::string& name) {
        const char* dir = std::getenv("QUILL_TEST_OUT");
        const std::filesystem::path out = dir && *dir ? dir : "tests/out";
        std::filesystem::create_directories(out);
        return (out / name).string();
    }

    // Sounds give channels even where the machine has no sound card, so that
    // what a kitten plays can be heard in every run, inside ctest or not.
    const ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    double now = 0;
    // The filter a level gives its kittens' main bodies.
    std::shared_ptr<nape::InteractionFilter> kittenFilter =
        std::make_shared<nape::InteractionFilter>(4, 255, 4, 2);
};

// A game test in a bare world: the stage and an empty physics world, no level.
class WorldTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        makeWorld();
    }
};

// A game test with the game started as the program starts it: the first
// level running, after the first tick.
class PlayTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Main::init();
        level = levels::Level::current;
    }

    // Runs layout n with nobody walking out by itself, no clock and one
    // kitten kept waiting, so that the level neither ends nor calls
    // extinction while a test's own kitten plays.
    std::shared_ptr<levels::Level> play(int n) {
        levels::Level::start(n);
        level = levels::Level::current;
        while (level->spawnKittens->length() > 1) level->spawnKittens->pop();
        level->spawnTimer = std::numeric_limits<int>::max() / 2;
        level->timeLeft = std::numeric_limits<int>::max() / 2;
        return level;
    }

    std::shared_ptr<levels::Level> level;
};

inline bool inSpace(const std::shared_ptr<nape::Body>& body) {
    const auto& bodies = Main::space->bodies();
    return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// A free drop of radius 2 in the game's world, belonging to nothing of the
// game, set off from the given point at the given velocity.
inline std::shared_ptr<nape::Body> freeBodyAt(nape::Vec2 at, nape::Vec2 velocity = {}) {
    const auto body = std::make_shared<nape::Body>(nape::BodyType::DYNAMIC);
    body->shapes().add(std::make_shared<nape::Circle>(2));
    body->setPosition(at);
    body->setVelocity(velocity);
    body->setSpace(Main::space);
    return body;
}

inline bool near(nape::Vec2 a, nape::Vec2 b, double tolerance = 1e-9) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

}  // namespace quillowan::testing
