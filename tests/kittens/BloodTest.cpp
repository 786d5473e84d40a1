/*
 * Checks Blood drops against the game's world. A drop made and initialised here must be active,
 * have its body in the physics space and have its sprite on the stage. The static Blood::bloods
 * list decides which drops the class-wide updateAll counts down and cleanAll removes. The list
 * starts null in each test and is created by updateAll or cleanAll. A drop joins the end of the
 * list at init only when the list already exists.
 */
#include <algorithm>

#include "GameFixture.h"

namespace quillowan::testing {

class BloodTest : public WorldTest {
  protected:
    // Makes and initialises a drop; init adds it to the world and, if Blood::bloods exists, to the
    // end of that list.
    std::shared_ptr<Blood> dropAt(double x, double y) {
        const auto drop = std::make_shared<Blood>(nape::Vec2(x, y));
        drop->init();
        return drop;
    }

    // A drop counts as in play only when all three hold: it is flagged active, its body is in the
    // space and its sprite is on the stage.
    bool inPlay(const std::shared_ptr<Blood>& drop) {
        return drop->active && inSpace(drop->body) && Main::stage->contains(drop->sprite.get());
    }
};

TEST_F(BloodTest, ANewDropIsSmallRedFliesUpOrSidewaysAndLives50To150Ticks) {
    // Creates the list first, so each drop made below is listed and can be checked as the last
    // entry.
    Blood::updateAll();
    double shortest = 1e9, longest = 0, left = 0, right = 0;
    for (int i = 0; i < 300; ++i) {
        const auto drop = dropAt(400, 300);
        ASSERT_EQ(drop->body->shapes().length(), 1u);
        const auto& shape = drop->body->shapes().at(0);
        ASSERT_TRUE(shape->isCircle());
        const double radius = static_cast<const nape::Circle&>(*shape).radius();
        EXPECT_GE(radius, 0.5);
        EXPECT_LT(radius, 2.5);
        EXPECT_EQ(drop->drawColor, 0xFF0000u);
        EXPECT_GE(drop->counter, 50);
        EXPECT_LT(drop->counter, 150);
        const nape::Vec2 v = drop->body->velocity();
        EXPECT_LE(v.y, 0) << "never downward";
        EXPECT_GT(v.y, -500);
        EXPECT_GE(v.x, -250);
        EXPECT_LT(v.x, 250);
        EXPECT_TRUE(inPlay(drop));
        EXPECT_EQ(Blood::bloods->back(), drop);
        shortest = std::min(shortest, drop->counter);
        longest = std::max(longest, drop->counter);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
    // The draws spread over their whole ranges.
    EXPECT_LT(shortest, 60);
    EXPECT_GT(longest, 140);
    EXPECT_LT(left, -200);
    EXPECT_GT(right, 200);
}

TEST_F(BloodTest, ADropVanishesAtTheUpdateThatUsesUpItsCounterButStaysListed) {
    Blood::updateAll();
    const auto drop = dropAt(400, 100);
    const auto other = dropAt(200, 100);
    // Each updateAll takes 1 from every listed drop's counter. After 50 updates, 50.3 leaves 0.3
    // and the drop is still in play; the 51st update takes it to -0.7 and removes it.
    drop->counter = 50.3;
    other->counter = 1000;
    for (int tick = 0; tick < 50; ++tick) {
        Blood::updateAll();
        Main::space->step(0.02, 2, 2);
    }
    EXPECT_TRUE(inPlay(drop)) << "0.3 ticks left";
    Blood::updateAll();
    EXPECT_FALSE(drop->active);
    EXPECT_FALSE(inSpace(drop->body));
    EXPECT_FALSE(Main::stage->contains(drop->sprite.get()));

    // Spent, it is still listed and still counted down, with no harm done.
    for (int tick = 0; tick < 3; ++tick) Blood::updateAll();
    // -0.7 less three more updates gives -3.7.
    EXPECT_NEAR(drop->counter, -3.7, 1e-9);
    EXPECT_EQ(Blood::bloods->size(), 2u);
    EXPECT_TRUE(inPlay(other));
}

TEST_F(BloodTest, TheListIsMadeByTheFirstUpdateAndEmptiedWithTheLevel) {
    // The fixture starts each test with no list.
    EXPECT_EQ(Blood::bloods, nullptr);
    Blood::cleanAll();
    ASSERT_NE(Blood::bloods, nullptr) << "cleaning no list leaves an empty one";
    EXPECT_TRUE(Blood::bloods->empty());

    // Dropping the list again lets a drop be made while no list exists.
    Blood::bloods = nullptr;
    const auto unlisted = dropAt(100, 100);
    EXPECT_EQ(Blood::bloods, nullptr) << "a drop does not make the list";
    Blood::updateAll();
    ASSERT_NE(Blood::bloods, nullptr);
    EXPECT_TRUE(Blood::bloods->empty());

    const auto spent = dropAt(300, 100);
    const auto live = dropAt(500, 100);
    spent->counter = 1;
    Blood::updateAll();
    ASSERT_FALSE(spent->active);
    ASSERT_TRUE(inPlay(live));
    Blood::cleanAll();
    EXPECT_TRUE(Blood::bloods->empty());
    for (const auto& drop : {spent, live}) {
        EXPECT_FALSE(drop->active);
        EXPECT_FALSE(inSpace(drop->body));
        EXPECT_FALSE(Main::stage->contains(drop->sprite.get()));
    }
    EXPECT_TRUE(inPlay(unlisted)) << "only listed drops are cleaned";
}

}  // namespace quillowan::testing
