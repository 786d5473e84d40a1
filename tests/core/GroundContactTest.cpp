#include <functional>

#include "GameFixture.h"
#include "kittens/Blood.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"
#include "levels/Exit.h"

namespace quillowan::testing {

// Level1: walls at both sides, a roof, and a floor whose top is at y = 500.
class GroundContactTest : public PlayTest {
  protected:
    std::shared_ptr<Kitten> kittenAt(double x, double y) {
        const auto kitten = level->createKitten();
        kitten->x = x;
        kitten->y = y;
        kitten->init();
        return kitten;
    }

    // The level's first shape carrying the given ground flag.
    std::shared_ptr<nape::Shape> levelShape(bool isGround) {
        for (const auto& shape : level->body->shapes()) {
            const bool* flag = shape->userData().get<bool>("isGround");
            if (flag && *flag == isGround) return shape;
        }
        return nullptr;
    }
};

TEST_F(GroundContactTest, OnlyAKittensBodyOrLegOnALevelFloorCountsAsGround) {
    const auto kitten = kittenAt(300, 300);
    const auto another = kittenAt(400, 300);
    auto unflagged = std::make_shared<nape::Polygon>(nape::Polygon::box(10, 10));
    level->body->shapes().add(unflagged);
    auto wronglyTyped = std::make_shared<nape::Polygon>(nape::Polygon::box(10, 10));
    wronglyTyped->userData()["isGround"] = 1;  // not a Boolean
    level->body->shapes().add(wronglyTyped);
    // A drop whose shape claims to be ground: its body's owner is no level.
    const auto drop = std::make_shared<Blood>(nape::Vec2(200, 200));
    drop->init();
    drop->body->shapes().at(0)->userData()["isGround"] = true;

    const auto floor = levelShape(true);
    const auto wall = levelShape(false);
    const auto body = kitten->body->shapes().at(0);
    const auto leg = kitten->legs[2]->body->shapes().at(0);
    const auto head = kitten->head->body->shapes().at(2);
    const auto exit = level->exitEnt->body->shapes().at(0);
    const struct {
        const char* name;
        std::shared_ptr<nape::Shape> shape, other;
        bool onGround;
    } cases[] = {
        {"body on the floor", body, floor, true},
        {"leg on the floor", leg, floor, true},
        {"head on the floor", head, floor, false},
        {"body on a wall", body, wall, false},
        {"leg on a wall", leg, wall, false},
        {"body on another kitten", body, another->body->shapes().at(0), false},
        {"leg on another kitten's leg", leg, another->legs[0]->body->shapes().at(0), false},
        {"body in the exit", body, exit, false},
        {"body on a level shape without a flag", body, unflagged, false},
        {"body on a level shape with a number for a flag", body, wronglyTyped, false},
        {"body on a drop flagged as ground", body, drop->body->shapes().at(0), false},
        {"floor under the body, the level tried as the kitten", floor, body, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kitten->onGround = false;
        another->onGround = false;
        Main::checkGround(c.shape, c.other);
        EXPECT_EQ(kitten->onGround, c.onGround);
        EXPECT_FALSE(another->onGround);
    }
}

// In the world's step the game feels a kitten's main body or any leg
// touching the floor, never its head: only those carry the game's tag.
TEST_F(GroundContactTest, AStepFeelsTheMainBodyOrALegOnTheFloorButNotTheHead) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<nape::Body>(const Kitten&)> part;
        bool onGround;
    } cases[] = {
        {"main body", [](const Kitten& k) { return k.body; }, true},
        {"leg 0", [](const Kitten& k) { return k.legs[0]->body; }, true},
        {"leg 3", [](const Kitten& k) { return k.legs[3]->body; }, true},
        {"head", [](const Kitten& k) { return k.head->body; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kitten in the open air, with one part moved down into the floor.
        const auto kitten = kittenAt(300, 300);
        c.part(*kitten)->setPosition(nape::Vec2(300, 497));
        Main::space->step(0.02, 2, 2);
        EXPECT_EQ(kitten->onGround, c.onGround);
        kitten->destroy();
    }
}

TEST_F(GroundContactTest, EitherSideOfEachContactIsTriedAsTheKitten) {
    const auto first = kittenAt(300, 300);
    const auto second = kittenAt(400, 300);
    const auto floor = levelShape(true);
    nape::InteractionCallback callback{{
        {floor, first->legs[1]->body->shapes().at(0)},
        {second->body->shapes().at(0), floor},
    }};
    Main::onInteract(callback);
    EXPECT_TRUE(first->onGround);
    EXPECT_TRUE(second->onGround);
}

TEST_F(GroundContactTest, AKittenOnTheFloorFindsTheContactOfTheLastStepInEachUpdate) {
    const auto standing = kittenAt(300, 470);
    standing->genes[Kitten::righting] = 3;  // no torque to rock it on its legs
    const auto flying = kittenAt(500, 150);
    for (int tick = 0; tick < 30; ++tick) {
        standing->update();
        flying->update();
        Main::space->step(0.02, 2, 2);
    }
    // Its main body senses the exit zone while nothing of it reaches the floor.
    const auto inExit = kittenAt(650, 455);
    for (int tick = 0; tick < 20; ++tick) {
        standing->update();
        EXPECT_FALSE(standing->onGround) << "the update uses the contact up";
        flying->update();
        Main::space->step(0.02, 2, 2);
        EXPECT_TRUE(standing->onGround) << "tick " << tick;
        EXPECT_FALSE(flying->onGround) << "tick " << tick;
        if (tick < 5) {  // before it falls to the floor
            EXPECT_FALSE(inExit->body->interactingBodies(nape::InteractionType::SENSOR, 1).empty());
            EXPECT_FALSE(inExit->onGround) << "tick " << tick;
        }
    }
}

}  // namespace quillowan::testing
