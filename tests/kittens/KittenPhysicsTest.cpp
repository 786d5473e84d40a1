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
#include "LevelDepth.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"
#include "levels/Exit.h"

namespace quillowan::testing {

class KittenPhysicsTest : public PlayTest {
  protected:
    using Genes = std::vector<std::pair<int, int>>;

    // Where the centre of mass of all of a kitten's bodies is, and how fast
    // it moves.
    static std::pair<nape::Vec2, nape::Vec2> centreOfMass(const Kitten& kitten) {
        double mass = 0;
        nape::Vec2 position, velocity;
        for (const auto& body : kitten.compound->bodies()) {
            // The body's own centre of mass, from its shapes.
            double weight = 0;
            nape::Vec2 local;
            for (const auto& shape : body->shapes()) {
                const double w = shape->area() * shape->material()->density;
                weight += w;
                local = {local.x + w * shape->localCOM().x, local.y + w * shape->localCOM().y};
            }
            const nape::Vec2 centre = toWorld(*body, {local.x / weight, local.y / weight});
            const double m = body->mass();
            mass += m;
            position = {position.x + m * centre.x, position.y + m * centre.y};
            velocity = {velocity.x + m * body->velocity().x, velocity.y + m * body->velocity().y};
        }
        return {{position.x / mass, position.y / mass}, {velocity.x / mass, velocity.y / mass}};
    }

    // Every gene from a row of digits in the order of the gene table.
    static Genes genesOf(const std::string& digits) {
        Genes genes;
        for (int gene = 0; gene < Kitten::numGenes; ++gene)
            genes.emplace_back(gene, digits[gene] - '0');
        return genes;
    }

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
            widest = std::max(widest, distance(a, b));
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

TEST_F(KittenPhysicsTest, KittensWithoutDriveStandStillOnTheFloorAndNotInIt) {
    const std::vector<std::pair<const char*, Genes>> builds = {
        {"all genes 0", {}},
        {"body height 3", {{Kitten::bodyHeight, 3}}},
        {"body width 3", {{Kitten::bodyWidth, 3}}},
        {"density 3", {{Kitten::density, 3}}},
        {"one leg lost", {{Kitten::legLoss, 1}}},
        {"righting 1", {{Kitten::righting, 1}}},
        {"colour only", {{Kitten::red, 1}, {Kitten::green, 2}, {Kitten::blue, 3}}},
        {"tall, long and heavy",
         {{Kitten::bodyHeight, 3}, {Kitten::bodyWidth, 3}, {Kitten::density, 3}}},
    };
    for (const auto& [name, genes] : builds) {
        SCOPED_TRACE(name);
        play(1);
        level->exitEnt->destroy();  // nothing leaves the level
        const auto rects = rectsOf(*level);
        const auto kitten = walkingAt(400, 470, genes);
        for (int tick = 0; tick < 100; ++tick) Main::update();  // landed
        const nape::Vec2 from = kitten->body->position();
        double deepest = 0;
        for (int tick = 0; tick < 3000; ++tick) {
            Main::update();
            deepest = std::max(deepest, depthsOf(rects, *kitten).all());
        }
        const nape::Vec2 to = kitten->body->position();
        EXPECT_LE(distance(to, from), 3) << "moved by itself";
        EXPECT_LE(deepest, 1.5) << "some part rests inside the floor";
    }
}

TEST_F(KittenPhysicsTest, ThreeLeggedKittensWithoutDriveRestWhereTheyLanded) {
    // A single rear leg carries half of the box alone. Builds of every
    // height, width, density, lift and righting (genes as digits, gene 0
    // first), on the first level's floor and the second level's lower floor.
    const std::vector<std::pair<const char*, int>> builds = {
        {"0000230013110", 1}, {"0000310221210", 2}, {"0000213330110", 2}, {"0000000000010", 1},
        {"0000330003010", 2}, {"0000030001211", 1}, {"0000300002112", 2}, {"0000120003310", 1},
        {"0000210000113", 2}, {"0000130002212", 1}, {"0000220001011", 2}, {"0000310003213", 1},
        {"0000333201012", 1}, {"0000310121012", 2}, {"0000333032011", 1}, {"0000303010110", 2},
        {"0000231111110", 1}, {"0000331101111", 1}, {"0000333011110", 2}, {"0000313211010", 1},
        {"0000320313012", 1}, {"0000332132312", 2}, {"0000320321013", 2}, {"0000232003112", 1},
        {"0000312001311", 2},
    };
    for (const auto& [digits, n] : builds) {
        SCOPED_TRACE(::testing::Message() << digits << " on level " << n);
        play(n);
        level->exitEnt->destroy();  // nothing leaves the level
        const auto rects = rectsOf(*level);
        const auto kitten = walkingAt(n == 1 ? 400 : 200, 470, genesOf(digits));
        for (int tick = 0; tick < 1000; ++tick) Main::update();  // landed and settled
        const nape::Vec2 from = kitten->body->position();
        double deepestLeg = 0;
        for (int tick = 0; tick < 3000; ++tick) {
            Main::update();
            deepestLeg = std::max(deepestLeg, depthsOf(rects, *kitten).legs);
        }
        const double glide = distance(kitten->body->position(), from);
        RecordProperty(std::string("glide ") + digits, std::to_string(glide));
        RecordProperty(std::string("deepest leg ") + digits, std::to_string(deepestLeg));
        EXPECT_LE(glide, 10) << "glides along the floor by itself";
        EXPECT_LE(deepestLeg, 3) << "its rear leg sinks into the floor";
    }
}

TEST_F(KittenPhysicsTest, AKittenThrownThroughTheAirKeepsItsCentreOfMassOnItsPath) {
    // Its joints, motors and righting torque only move its parts against one
    // another: the whole flies as a thrown stone does, drag included.
    play(1);
    const auto kitten = walkingAt(300, 200);
    Main::update();
    for (const auto& body : kitten->compound->bodies()) body->setVelocity({100, -150});
    Main::update();  // under way, legs driven
    auto [position, velocity] = centreOfMass(*kitten);
    const double drag = std::pow(0.985, 0.02);
    double worst = 0;
    for (int tick = 0; tick < 55; ++tick) {
        Main::update();
        velocity = {velocity.x * drag, velocity.y * drag + 500 * 0.02};
        position = {position.x + velocity.x * 0.02, position.y + velocity.y * 0.02};
        const nape::Vec2 seen = centreOfMass(*kitten).first;
        worst = std::max(worst, distance(seen, position));
    }
    EXPECT_GT(std::abs(kitten->body->velocity().x), 5) << "the legs were driven all along";
    EXPECT_LE(worst, 0.01);
}

// Kittens that push into the level: driven into walls and steps, floated
// against the roof, landing from jumps. Chipmunk has no continuous
// collision, so a part may be one step's travel deep in the tick in which it
// first meets the level; it must come out within a tick or two.
class KittenPushingTest : public KittenPhysicsTest {
  protected:
    struct Push {
        std::string name;
        int level;
        double x, y;
        Genes genes;
        // A full-speed walk into a wall or a step, whose front legs the
        // drive presses into it on every tick.
        bool fullSpeedWalk = false;
    };

    static std::vector<Push> pushes() {
        std::vector<Push> out;
        for (const int speed : {1, 2, 3}) {
            const Genes walking = {{Kitten::speedRight, speed}};
            const std::string gene = ", speedRight " + std::to_string(speed);
            const bool fullSpeed = speed == 3;
            out.push_back({"the first level's wall" + gene, 1, 600, 470, walking, fullSpeed});
            out.push_back({"the second level's step" + gene, 2, 250, 470, walking, fullSpeed});
            out.push_back({"the third level's stairs" + gene, 3, 100, 470, walking, fullSpeed});
            out.push_back({"the fourth level's pit" + gene, 4, 120, 400, walking});
        }
        out.push_back({"the roof", 1, 400, 470, {{Kitten::density, 0}, {Kitten::lift, 3}}});
        out.push_back(
            {"landings", 1, 400, 470, {{Kitten::jumpPower, 3}, {Kitten::jumpFrequency, 3}}});
        Genes all3;
        for (int gene = 0; gene < Kitten::numGenes; ++gene) all3.emplace_back(gene, 3);
        out.push_back({"all genes 3 on the fourth level", 4, 100, 220, all3});
        return out;
    }

    DepthRecord run(const Push& push) {
        play(push.level);
        level->exitEnt->destroy();
        const auto rects = rectsOf(*level);
        const auto kitten = walkingAt(push.x, push.y, push.genes);
        DepthRecord record;
        for (int tick = 0; tick < 3000; ++tick) {
            Main::update();
            record.add(depthsOf(rects, *kitten));
        }
        RecordProperty(push.name, record.text());
        return record;
    }
};

TEST_F(KittenPushingTest, BodiesHeadsAndLegsStayOutOfTheLevel) {
    // Legs are light against their box and pressed in afresh on every tick
    // of a full-speed walk, so theirs is a figure over those walks together.
    int walkTicks = 0, walkLegTicks = 0;
    for (const Push& push : pushes()) {
        SCOPED_TRACE(push.name);
        const DepthRecord record = run(push);
        EXPECT_LE(record.boxTicks, record.ticks / 100) << "box deep in " << record.boxTicks;
        EXPECT_LE(record.headTicks, record.ticks / 100) << "head deep in " << record.headTicks;
        EXPECT_LE(record.deepest.all(), 20) << record.text();
        if (push.fullSpeedWalk) {
            walkTicks += record.ticks;
            walkLegTicks += record.legTicks;
        }
    }
    RecordProperty("legs deep in full-speed walks", walkLegTicks);
    EXPECT_LE(walkLegTicks, walkTicks / 15)
        << "legs deep in " << walkLegTicks << " of " << walkTicks;
}

TEST_F(KittenPhysicsTest, AKittenTrappedOnEndAgainstAStepKeepsItsHipsShut) {
    play(3);
    level->exitEnt->destroy();
    // Head up against the face of the first step, driven into it.
    const auto kitten = walkingAt(140, 478,
                                  {{Kitten::speedRight, 3},
                                   {Kitten::bodyHeight, 1},
                                   {Kitten::bodyWidth, 1},
                                   {Kitten::density, 2},
                                   {Kitten::legLoss, 1},
                                   {Kitten::righting, 2}},
                                  -1.44);
    double worstGap = 0;
    for (int tick = 0; tick < 500; ++tick) {
        Main::update();
        if (tick >= 10) worstGap = std::max(worstGap, widestGap(*kitten));
    }
    EXPECT_NEAR(kitten->body->position().x, 140, 10) << "still against the step";
    EXPECT_NEAR(kitten->body->rotation(), -std::numbers::pi / 2, 0.3) << "still on end";
    EXPECT_LE(worstGap, 1);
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
        EXPECT_NEAR(speedSeen, 40.0 * speed, 40.0 * speed * 0.08);
    }
}

TEST_F(KittenPhysicsTest, AJumpRisesAsHighAsItsSpeedAllows) {
    for (const int power : {1, 2, 3}) {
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
        // The rise of a body thrown up at the jump's speed, stepped as the
        // world steps it: speed first (drag, gravity), then position.
        const double drag = std::pow(0.985, 0.02);
        double v = -150.0 * power, y = 0, top = 0;
        while (v < 0) {
            v = v * drag + 500 * 0.02;
            y += v * 0.02;
            top = std::min(top, y);
        }
        EXPECT_NEAR(standing - highest, -top, -top * 0.05);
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
