// The neck weld through the real game tick: a killed kitten's head comes
// loose and falls by itself. (That a wall which stops the head stops the
// kitten is measured with every other part of it in KittenPhysicsTest.)
#include "GameFixture.h"
#include "kittens/Head.h"

namespace quillowan::testing {

using KittenWeldTest = PlayTest;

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
