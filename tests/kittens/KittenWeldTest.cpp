// The neck weld through the real game tick: a kitten's head and box move as
// one rigid body, so a wall that stops the head stops the kitten, and a
// killed kitten's head comes loose and falls by itself.
#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "kittens/Head.h"
#include "levels/Exit.h"

namespace quillowan::testing {

using KittenWeldTest = PlayTest;

// The head sticks out in front of a kitten walking right, so it meets a wall
// first. Welded rigidly, it stops the box with it instead of being dragged
// into the wall by the box behind it. No exit takes the kitten away.
TEST_F(KittenWeldTest, AWallThatStopsTheHeadStopsTheKitten) {
    const struct {
        const char* name;
        int level;
        double x, y;
    } cases[] = {
        {"StepFace", 2, 150, 470},
        {"RightWall", 1, 690, 470},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto level = play(c.level);
        level->exitEnt->destroy();
        const auto kitten = walkingAt(c.x, c.y, {{Kitten::speedRight, 3}});
        const int ticks = 3000;
        int headDeep = 0, boxDeep = 0;
        double headDeepest = 0, boxDeepest = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            Main::update();
            const double head = depthInLevel(*level, *kitten->head->body);
            const double box = depthInLevel(*level, *kitten->body);
            headDeep += head > 3;
            boxDeep += box > 3;
            headDeepest = std::max(headDeepest, head);
            boxDeepest = std::max(boxDeepest, box);
        }
        EXPECT_TRUE(kitten->active);
        RecordProperty(std::string(c.name) + "HeadTicksDeep", headDeep);
        RecordProperty(std::string(c.name) + "HeadDeepest", std::to_string(headDeepest));
        RecordProperty(std::string(c.name) + "BoxTicksDeep", boxDeep);
        RecordProperty(std::string(c.name) + "BoxDeepest", std::to_string(boxDeepest));
        EXPECT_LE(headDeep, ticks / 100);
        EXPECT_LE(boxDeep, ticks / 100);
    }
}

// Killed while its head rides rigidly on its box, a kitten leaves a loose
// head at the place the neck held it, and that head falls to the floor by
// itself.
TEST_F(KittenWeldTest, AKilledKittensHeadComesLooseAndFalls) {
    play(1);
    level->spawnKittens->add(level->createKitten());  // the level goes on after the kill
    const auto kitten = walkingAt(300, 400, {{Kitten::speedRight, 1}});
    for (int tick = 0; tick < 100; ++tick) Main::update();
    const auto neck = [&] {
        for (const auto& constraint : kitten->compound->constraints()) {
            if (auto weld = std::dynamic_pointer_cast<nape::WeldJoint>(constraint)) return weld;
        }
        return std::shared_ptr<nape::WeldJoint>();
    }();
    ASSERT_TRUE(neck);
    const auto oldHead = kitten->head;
    const nape::Vec2 held = toWorld(*kitten->body, neck->anchor1());
    const nape::Vec2 headHeld = toWorld(*oldHead->body, neck->anchor2());
    EXPECT_TRUE(near(held, headHeld, 0.5)) << "the neck holds the head where the weld says";

    kitten->kill();
    EXPECT_FALSE(inSpace(oldHead->body));
    EXPECT_TRUE(inSpace(kitten->head->body));
    EXPECT_TRUE(near(kitten->head->body->position(), nape::Vec2(oldHead->x, oldHead->y)));
    EXPECT_TRUE(kitten->head->body->connectedBodies().size() == 1) << "a loose head";

    const double from = kitten->head->body->position().y;
    // The burst of blood may throw it up first.
    for (int tick = 0; tick < 400; ++tick) Main::update();
    const double resting = kitten->head->body->position().y;
    EXPECT_GT(resting, from + 5) << "it fell";
    EXPECT_LT(resting, 500) << "onto the floor, not through it";
    EXPECT_NEAR(kitten->head->body->velocity().y, 0, 1) << "and lies there";
}

}  // namespace quillowan::testing
