// Kittens with chosen genes played through the real game tick on the real
// layouts: what a player sees them do (legs held by their joints, nothing
// sinking into the level, walking, jumping, floating and righting).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "kittens/Leg.h"

namespace quillowan::testing {

class KittenPhysicsTest : public PlayTest {
  protected:
    // A leg's turn from its kitten's body, as its angle joint measures it.
    static double legAngle(const Kitten& kitten, const Leg& leg) {
        return leg.body->rotation() - kitten.body->rotation();
    }

    // The widest gap between the two anchors of any hip or neck of a kitten.
    static double widestGap(const Kitten& kitten) {
        double widest = 0;
        for (const auto& constraint : kitten.compound->constraints()) {
            nape::Vec2 a, b;
            if (const auto pivot = std::dynamic_pointer_cast<nape::PivotJoint>(constraint)) {
                a = toWorld(*pivot->body1(), pivot->anchor1());
                b = toWorld(*pivot->body2(), pivot->anchor2());
            } else if (const auto weld = std::dynamic_pointer_cast<nape::WeldJoint>(constraint)) {
                a = toWorld(*weld->body1(), weld->anchor1());
                b = toWorld(*weld->body2(), weld->anchor2());
            } else {
                continue;
            }
            widest = std::max(widest, std::hypot(a.x - b.x, a.y - b.y));
        }
        return widest;
    }
};

TEST_F(KittenPhysicsTest, LegsAndHeadStayInTheirJointsWhileWalkingOnTheFloor) {
    for (const int speed : {0, 1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "speedRight " << speed);
        play(1);
        const auto kitten = walkingAt(200, 470, {{Kitten::speedRight, speed}});
        double worstAngle = 0, worstGap = 0;
        for (int tick = 0; tick < 250; ++tick) {
            Main::update();
            for (const auto& leg : kitten->legs) {
                worstAngle = std::max(worstAngle, std::abs(legAngle(*kitten, *leg)));
            }
            // Legs and head start away from their joints and are pulled in
            // by the first steps.
            if (tick >= 5) worstGap = std::max(worstGap, widestGap(*kitten));
        }
        RecordProperty("worstLegAngle" + std::to_string(speed), std::to_string(worstAngle));
        RecordProperty("worstGap" + std::to_string(speed), std::to_string(worstGap));
        EXPECT_LE(worstAngle, 0.55);
        EXPECT_LE(worstGap, 0.5);
    }
}

TEST_F(KittenPhysicsTest, WalkingKittensNeverSinkIntoStepsOrWalls) {
    const struct {
        int level, speed;
        double x, y;
    } cases[] = {
        {3, 2, 100, 470},  // the stairs
        {3, 3, 100, 470},
        {4, 3, 120, 400},  // down into the pit and against its far side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", speedRight " << c.speed);
        const auto level = play(c.level);
        const auto kitten = walkingAt(c.x, c.y, {{Kitten::speedRight, c.speed}});
        double deepest = 0;
        for (int tick = 0; tick < 3000 && kitten->active; ++tick) {
            Main::update();
            deepest = std::max(deepest, depthInLevel(*level, kitten->body->position()));
        }
        RecordProperty("deepest" + std::to_string(c.level) + "_" + std::to_string(c.speed),
                       std::to_string(deepest));
        EXPECT_LE(deepest, 6);
    }
}

TEST_F(KittenPhysicsTest, WalkingSpeedIsFortyPixelsPerSecondPerGene) {
    for (const int speed : {1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "speedRight " << speed);
        play(1);
        const auto kitten = walkingAt(100, 470, {{Kitten::speedRight, speed}});
        for (int tick = 0; tick < 50; ++tick) Main::update();  // landed and under way
        const double from = kitten->body->position().x;
        for (int tick = 0; tick < 100; ++tick) Main::update();
        const double speedSeen = (kitten->body->position().x - from) / 2;
        EXPECT_NEAR(speedSeen, 40.0 * speed, 40.0 * speed * 0.2);
    }
}

TEST_F(KittenPhysicsTest, AJumpRisesAsHighAsItsSpeedAllows) {
    for (const int power : {2, 3}) {
        SCOPED_TRACE(::testing::Message() << "jumpPower " << power);
        play(1);
        Kitten::jumpTimer = 30;  // no jump before the kitten has settled
        const auto kitten = walkingAt(400, 470, {{Kitten::jumpPower, power}});
        for (int tick = 0; tick < 25; ++tick) Main::update();
        const double standing = kitten->body->position().y;
        double highest = standing;
        for (int tick = 0; tick < 100; ++tick) {
            Main::update();
            highest = std::min(highest, kitten->body->position().y);
        }
        const double v = 150.0 * power;
        const double expected = v * v / (2 * 500);
        EXPECT_NEAR(standing - highest, expected, expected * 0.15);
    }
}

TEST_F(KittenPhysicsTest, ALightKittenWithLiftFloatsUp) {
    play(1);
    const auto kitten = walkingAt(400, 470, {{Kitten::density, 0}, {Kitten::lift, 3}});
    for (int tick = 0; tick < 50; ++tick) Main::update();
    EXPECT_LT(kitten->body->position().y, 440) << "well above where it started";
}

TEST_F(KittenPhysicsTest, ATippedKittenRightsItselfOnTheFloor) {
    for (const double tilt : {-1.0, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "tilt " << tilt);
        play(1);
        const auto kitten = walkingAt(400, 470, {{Kitten::righting, 0}}, tilt);
        for (int tick = 0; tick < 250; ++tick) Main::update();
        EXPECT_NEAR(kitten->body->rotation(), 0, 0.3);
    }
}

}  // namespace quillowan::testing
