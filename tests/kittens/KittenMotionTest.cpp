#include <numbers>

#include "GameFixture.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"

namespace quillowan::testing {

// Kittens in the air of a bare world: nothing touches them unless a test says so.
using KittenMotionTest = WorldTest;

TEST_F(KittenMotionTest, OnGroundTheDriveReplacesTheHorizontalSpeedAndDecidesTheGait) {
    const struct {
        int speedRight, speedLeft;
        double drive;  // px/s
        bool legsDriven;
    } cases[] = {
        {0, 0, 0, false},  {1, 2, 4, false},  // 40 - 36: below the gait threshold of 5
        {0, 1, -18, true}, {3, 0, 120, true}, {3, 3, 66, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "speedRight " << c.speedRight << ", speedLeft " << c.speedLeft);
        const auto kitten = kittenAt(
            300, 200, {{Kitten::speedRight, c.speedRight}, {Kitten::speedLeft, c.speedLeft}});
        kitten->body->setVelocity(nape::Vec2(-77, 33));
        kitten->legs[0]->body->setVelocity(nape::Vec2(-77, 33));
        kitten->onGround = true;
        kitten->update();
        EXPECT_DOUBLE_EQ(kitten->body->velocity().x, c.drive);
        EXPECT_DOUBLE_EQ(kitten->body->velocity().y, 33) << "the drive is horizontal only";
        EXPECT_TRUE(near(kitten->legs[0]->body->velocity(), {-77, 33})) << "only the main body";
        EXPECT_FALSE(kitten->onGround) << "the contact is used once";

        // The next update finds the speed the drive left and swings the legs or not.
        kitten->update();
        EXPECT_DOUBLE_EQ(kitten->body->velocity().x, c.drive) << "in the air nothing drives";
        for (const auto& leg : kitten->legs) EXPECT_EQ(leg->motor->active(), c.legsDriven);
        kitten->destroy();
    }
}

TEST_F(KittenMotionTest, LegsSwingInPairsAgainstEachOtherOnA20TickGait) {
    const auto kitten = kittenAt(300, 200);
    const struct {
        int tick;
        double speed;
        bool driven;
        double evenRate;  // the odd legs turn the other way
    } cases[] = {
        {0, 10, true, 15},  {9, -10, true, 15},  {10, 10, true, -15}, {19, 6, true, -15},
        {20, -6, true, 15}, {33, 10, true, -15}, {47, 10, true, 15},  {5, 5, false, 0},
        {15, -5, false, 0}, {15, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tick " << c.tick << ", speed " << c.speed);
        // A rate and force the gait never uses, to see whether they are touched.
        for (const auto& leg : kitten->legs) {
            leg->motor->setRate(3);
            leg->motor->setMaxForce(7);
            leg->motor->setActive(true);
        }
        Main::tick = c.tick;
        kitten->body->setVelocity(nape::Vec2(c.speed, 0));
        kitten->update();
        ASSERT_EQ(kitten->legs.size(), 4u);
        for (std::size_t i = 0; i < kitten->legs.size(); ++i) {
            const auto& motor = kitten->legs[i]->motor;
            EXPECT_EQ(motor->active(), c.driven) << "leg " << i;
            if (c.driven) {
                EXPECT_EQ(motor->rate(), i % 2 == 0 ? c.evenRate : -c.evenRate) << "leg " << i;
                EXPECT_EQ(motor->maxForce(), 1000) << "leg " << i;
            } else {
                EXPECT_EQ(motor->rate(), 3) << "an idle motor keeps its rate";
                EXPECT_EQ(motor->maxForce(), 7) << "an idle motor keeps its force";
            }
        }
    }
}

TEST_F(KittenMotionTest, AJumpLiftsTheWholeKittenAndSetsTheSharedClock) {
    const struct {
        int jumpPower, jumpFrequency, clockBefore;
        double jumpSpeed;  // 0: no jump
        int clockAfter;
    } cases[] = {
        {1, 0, 0, -150, 200},
        {2, 1, 0, -300, 150},
        {3, 2, 0, -450, 100},
        {3, 3, 0, -450, 50},
        {0, 3, 0, 0, 0},       // no jump gene: no jump and the clock stays
                               // untouched
        {3, 3, 2, 0, 1},       // the clock still runs: no jump
        {2, 0, 1, -300, 200},  // the update's own tick brings the clock to 0 first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "jumpPower " << c.jumpPower << ", jumpFrequency "
                                          << c.jumpFrequency << ", clock " << c.clockBefore);
        const auto kitten = kittenAt(
            300, 200, {{Kitten::jumpPower, c.jumpPower}, {Kitten::jumpFrequency, c.jumpFrequency}});
        for (const auto& part : kitten->compound->bodies()) part->setVelocity(nape::Vec2(12, 40));
        Kitten::jumpTimer = c.clockBefore;
        kitten->onGround = true;
        kitten->update();
        EXPECT_EQ(Kitten::jumpTimer, c.clockAfter);
        const double vy = c.jumpSpeed != 0 ? c.jumpSpeed : 40;
        EXPECT_DOUBLE_EQ(kitten->body->velocity().y, vy);
        for (const auto& leg : kitten->legs) EXPECT_TRUE(near(leg->body->velocity(), {12, vy}));
        EXPECT_TRUE(near(kitten->head->body->velocity(), {12, vy}));

        // In the air a kitten never jumps, whatever the clock says.
        Kitten::jumpTimer = 0;
        kitten->body->setVelocity(nape::Vec2(0, 40));
        kitten->update();
        EXPECT_EQ(Kitten::jumpTimer, 0);
        EXPECT_DOUBLE_EQ(kitten->body->velocity().y, 40);
        kitten->destroy();
    }
}

TEST_F(KittenMotionTest, AllKittensShareOneJumpClock) {
    std::vector<std::shared_ptr<Kitten>> kittens;
    for (int i = 0; i < 5; ++i) {
        kittens.push_back(kittenAt(100 + 100 * i, 200, {{Kitten::jumpPower, 2}}));
        kittens.back()->body->setVelocity(nape::Vec2(0, 40));
    }
    kittens[1]->onGround = true;
    kittens[3]->onGround = true;
    for (const auto& kitten : kittens) kitten->update();
    EXPECT_DOUBLE_EQ(kittens[1]->body->velocity().y, -300) << "the first on the ground jumps";
    EXPECT_DOUBLE_EQ(kittens[3]->body->velocity().y, 40) << "the second finds the clock set";
    EXPECT_EQ(Kitten::jumpTimer, 197) << "set to 200 by kitten 1, lowered by kittens 2 to 4";

    // Five kittens updated in a tick lower the clock by five.
    for (const auto& kitten : kittens) kitten->update();
    EXPECT_EQ(Kitten::jumpTimer, 192);
}

TEST_F(KittenMotionTest, RightingTorqueFollowsTheGeneAndTheTilt) {
    const double pi = std::numbers::pi;
    const struct {
        double rotation;
        int righting;
        double torque;
    } cases[] = {
        {0, 0, -467.302},  // upright: turned toward a slight tilt of -0.2
        {0, 1, -311.535},
        {0, 2, -155.767},
        {-0.1, 0, -238.403},
        {-0.3, 0, 238.403},  // past -0.2 it turns back
        {-0.2, 0, 0},
        {pi / 2 - 0.2 + 0.3, 0, -677.571},  // both sides of the quarter turn push the same way
        {pi / 2 - 0.2 - 0.3, 0, -677.571},
        {pi / 2 - 0.2 + 0.3, 1, -451.714},
        {0, 3, 0},
        {2.5, 3, 0},
        {-2.5, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "rotation " << c.rotation << ", righting " << c.righting);
        const auto kitten = kittenAt(300, 200, {{Kitten::righting, c.righting}});
        kitten->body->setRotation(c.rotation);
        kitten->body->setTorque(55);
        kitten->update();
        EXPECT_NEAR(kitten->body->torque(), c.torque, 1e-3);
        kitten->destroy();
    }
}

TEST_F(KittenMotionTest, LiftPullsTheBodyUpEveryTickInTheAir) {
    const auto plain = kittenAt(200, 200);
    const auto lifted = kittenAt(500, 200, {{Kitten::lift, 3}});
    for (int tick = 0; tick < 10; ++tick) {
        plain->update();
        lifted->update();
        Main::space->step(0.02, 2, 2);
    }
    // The whole kitten weighs about 0.31 (box 0.24, four legs 0.072, head), so
    // gravity pulls it with about 157 and a lift of 180 outweighs that.
    EXPECT_GT(plain->body->velocity().y, 90) << "falls";
    EXPECT_LT(lifted->body->velocity().y, 0) << "rises";
}

// A kitten in Level1, whose exit stands at (650, 470).
using KittenExitTest = PlayTest;

TEST_F(KittenExitTest, AKittenSensingTheExitIsSavedOnceAndLeavesTheWorld) {
    const auto kitten = walkingAt(650, 460);
    const auto other = walkingAt(300, 300);
    kitten->genes[Kitten::jumpPower] = 2;
    Main::space->step(0.02, 2, 2);
    const auto parts = std::vector<std::shared_ptr<nape::Body>>(kitten->compound->bodies().begin(),
                                                                kitten->compound->bodies().end());
    kitten->onGround = true;
    kitten->update();

    EXPECT_EQ(level->savedKittens->snapshot(), std::vector<std::shared_ptr<Kitten>>{kitten});
    EXPECT_FALSE(level->aliveKittens->has(kitten));
    EXPECT_TRUE(level->aliveKittens->has(other));
    EXPECT_FALSE(kitten->active);
    for (const auto& part : parts) EXPECT_FALSE(inSpace(part));
    EXPECT_FALSE(Main::stage->contains(kitten->sprite.get()));
    EXPECT_FALSE(Main::stage->contains(kitten->head->sprite.get()));
    EXPECT_EQ(Kitten::jumpTimer, 200) << "the clock is set though nothing is left to jump";
    EXPECT_GT(parts[1]->velocity().y, -150) << "no part jumped";

    // Updated again (by a rebuild, say), it is not saved a second time.
    kitten->update();
    EXPECT_EQ(level->savedKittens->length(), 1);
    EXPECT_TRUE(other->active);
}

// Only the main body carries the kitten's filter, so only it senses the exit.
TEST_F(KittenExitTest, OnlyTheMainBodyInTheZoneSavesAKitten) {
    const struct {
        const char* name;
        bool headAndLeg, legs, body;  // the parts moved into the zone
        bool saved;
    } cases[] = {
        {"head and a leg in, main body outside", true, false, false, false},
        {"every leg in, main body outside", false, true, false, false},
        {"main body in, head and legs outside", false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kitten = walkingAt(600, 420);
        if (c.headAndLeg) {
            kitten->head->body->setPosition(nape::Vec2(650, 455));
            kitten->legs[0]->body->setPosition(nape::Vec2(645, 480));
        }
        if (c.legs) {
            for (const auto& leg : kitten->legs) leg->body->setPosition(nape::Vec2(650, 480));
        }
        if (c.body) kitten->body->setPosition(nape::Vec2(650, 470));
        Main::space->step(0.02, 2, 2);
        kitten->update();
        EXPECT_EQ(kitten->active, !c.saved);
        EXPECT_EQ(level->savedKittens->has(kitten), c.saved);
        EXPECT_EQ(level->aliveKittens->has(kitten), !c.saved);
        kitten->destroy();
    }
}

}  // namespace quillowan::testing
