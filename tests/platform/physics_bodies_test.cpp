// Bodies: mass from shapes, motion in and out of the world, one-step forces,
// compounds, and the world's own housekeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "physics/Physics.h"

namespace {

using nape::Body;
using nape::BodyType;
using nape::Vec2;

// A fixed step of 0.02 s, so 50 steps make one simulated second.
constexpr double kDt = 0.02;
// Per-step drag factor. Over 50 steps it multiplies out to 0.985 to the power 50 times 0.02, which
// is 0.985 for each second.
const double kDragPerStep = std::pow(0.985, kDt);

// A fresh material whose density alone is set.
std::shared_ptr<nape::Material> density(double d) {
    auto material = std::make_shared<nape::Material>();
    material->density = d;
    return material;
}

// With the default material, a 20 by 12 box weighs 0.24, as the KittenBox case shows: area 240
// times density 1, divided by 1000.
std::shared_ptr<Body> makeBox(double width, double height) {
    auto body = std::make_shared<Body>();
    body->shapes().add(std::make_shared<nape::Polygon>(nape::Polygon::box(width, height)));
    return body;
}

// build adds shapes to an empty body. mass and inertia are the values expected from those shapes.
struct MassCase {
    std::string name;
    std::function<void(Body&)> build;
    double mass;
    double inertia;
};

class Mass : public testing::TestWithParam<MassCase> {};

TEST_P(Mass, ComesFromAreaTimesDensityOverAThousand) {
    const MassCase& c = GetParam();
    auto body = std::make_shared<Body>();
    c.build(*body);
    EXPECT_NEAR(body->mass(), c.mass, 1e-9);
    EXPECT_NEAR(body->inertia(), c.inertia, 1e-6);

    // Unchanged when the shapes enter the world with the body, and after.
    auto space = std::make_shared<nape::Space>();
    // Entering a space, and later leaving it, must not change mass or inertia.
    body->setSpace(space);
    EXPECT_NEAR(body->mass(), c.mass, 1e-9);
    EXPECT_NEAR(body->inertia(), c.inertia, 1e-6);
    body->setSpace(nullptr);
    EXPECT_NEAR(body->mass(), c.mass, 1e-9);
}

const double kPi = std::numbers::pi;

// KittenBox: inertia 0.24 times 544 over 12 is about 10.88. DenseCircle: area 36 pi times density
// 2 over 1000 is about 0.226, and a disc's inertia is mass times r squared over 2. TwoSquares:
// mass 0.2, inertia 0.2 times 500 over 12, about 8.33.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Mass,
    testing::Values(
        MassCase{"KittenBox",
                 [](Body& b) {
                     b.shapes().add(std::make_shared<nape::Polygon>(nape::Polygon::box(20, 12)));
                 },
                 0.24, 0.24 * (20 * 20 + 12 * 12) / 12},
        MassCase{
            "DenseCircle",
            [](Body& b) { b.shapes().add(std::make_shared<nape::Circle>(6, Vec2(), density(2))); },
            kPi * 36 * 2 / 1000, kPi * 36 * 2 / 1000 * 36 / 2},
        // Two 10 x 10 squares side by side make one 20 x 10 box about its centre.
        MassCase{"TwoSquares",
                 [](Body& b) {
                     b.shapes().add(
                         std::make_shared<nape::Polygon>(nape::Polygon::rect(-10, -5, 10, 10)));
                     b.shapes().add(
                         std::make_shared<nape::Polygon>(nape::Polygon::rect(0, -5, 10, 10)));
                 },
                 0.2, 0.2 * (20 * 20 + 10 * 10) / 12}),
    [](const testing::TestParamInfo<MassCase>& info) { return info.param.name; });

TEST(Mass, FollowsAMaterialChange) {
    auto body = makeBox(20, 12);
    auto space = std::make_shared<nape::Space>();
    body->setSpace(space);
    // Set while the body is in a space. The expected 0.72 is area 240 times density 3, divided by
    // 1000.
    body->shapes().at(0)->setMaterial(density(3));
    EXPECT_NEAR(body->mass(), 0.72, 1e-9);
}

TEST(Motion, WorldDragTakesOnePointFivePercentPerSecond) {
    auto space = std::make_shared<nape::Space>();
    auto body = makeBox(10, 10);
    body->setSpace(space);
    body->setVelocity({100, 0});
    body->setAngularVel(2);
    // Fifty steps make one second: 100 becomes 98.5, and 2 becomes 1.97.
    for (int i = 0; i < 50; ++i) space->step(kDt);
    EXPECT_NEAR(body->velocity().x, 98.5, 1e-6);
    EXPECT_NEAR(body->angularVel(), 2 * 0.985, 1e-8);
}

TEST(Motion, BodyOutOfTheWorldKeepsItsStateAndTakesANewOne) {
    auto space = std::make_shared<nape::Space>(Vec2(0, 500));
    auto body = makeBox(10, 10);
    body->setSpace(space);
    body->setVelocity({30, 0});
    body->setAngularVel(1);
    space->step(kDt);
    const Vec2 velocity = body->velocity();
    const Vec2 position = body->position();

    // Out of the world, a step of the space leaves the body's velocity and position exactly as
    // they were. The setters still work on it.
    body->setSpace(nullptr);
    space->step(kDt);
    EXPECT_EQ(body->velocity().x, velocity.x);
    EXPECT_EQ(body->velocity().y, velocity.y);
    EXPECT_EQ(body->position().x, position.x);
    EXPECT_EQ(body->position().y, position.y);

    body->setVelocity({0, -7});
    body->setRotation(0.5);
    body->setPosition({3, 4});
    EXPECT_EQ(body->velocity().y, -7);
    EXPECT_EQ(body->rotation(), 0.5);
    EXPECT_EQ(body->position().x, 3);

    body->setSpace(space);
    space->step(kDt);
    // On rejoining, one step damps -7 by the drag factor and then adds gravity 500 times 0.02,
    // which is 10 and is not damped. The result is about 2.9997.
    EXPECT_NEAR(body->velocity().y, -7 * kDragPerStep + 500 * kDt, 1e-9);
}

// Force and torque push during the step after they are set, and no longer.
TEST(Motion, ForceAndTorqueActForOneStep) {
    auto space = std::make_shared<nape::Space>();
    auto body = makeBox(10, 10);
    body->setSpace(space);
    // The two forces add up to 6. Of the two setTorque calls, only the last, 2, is used. For a 10
    // by 10 box of mass 0.1, vx is 6 / 0.1 times 0.02, which is 1.2.
    body->applyLocalForce({3, 0});
    body->applyLocalForce({3, 0});
    body->setTorque(5);
    body->setTorque(2);
    space->step(kDt);
    const double vx = 6 / body->mass() * kDt;
    const double w = 2 / body->inertia() * kDt;
    EXPECT_NEAR(body->velocity().x, vx, 1e-9);
    EXPECT_NEAR(body->angularVel(), w, 1e-9);
    // Torque is back to 0 after the step, so it does not carry into the next one.
    EXPECT_EQ(body->torque(), 0);
    // Within the same step the body already moves and turns by what they gave.
    EXPECT_NEAR(body->position().x, vx * kDt, 1e-9);
    EXPECT_NEAR(body->rotation(), w * kDt, 1e-9);

    // No force or torque this step, so only drag changes the velocities.
    space->step(kDt);
    EXPECT_NEAR(body->velocity().x, vx * kDragPerStep, 1e-9);
    EXPECT_NEAR(body->angularVel(), w * kDragPerStep, 1e-9);
}

// A torque worked out from the body's angle before each step, as a kitten's
// righting rule does it (strongest gene), swings a bare box about the angle
// it aims for without ever swinging wider.
TEST(Motion, TorqueFromTheAngleSwingsABoxWithoutGainingEnergy) {
    // Both starts lie 0.2 from -0.2, the angle the rule aims for. The 0.25 bound leaves a little
    // slack over that starting gap across 250 steps, which is 5 seconds.
    for (const double start : {0.0, -0.4}) {
        SCOPED_TRACE(testing::Message() << "started at " << start);
        auto space = std::make_shared<nape::Space>();
        auto box = makeBox(20, 12);
        box->setRotation(start);
        box->setSpace(space);
        double widest = 0;
        for (int i = 0; i < 250; ++i) {
            const double v = box->rotation() - std::numbers::pi / 2 + 0.2;
            box->setTorque(v > 0 ? std::sin(2 * v) * -3 * 400 : std::sin(2 * v) * 3 * 400);
            space->step(kDt, 2, 2);
            widest = std::max(widest, std::abs(box->rotation() + 0.2));
        }
        EXPECT_LE(widest, 0.25);
    }
}

// The centre of mass lies off the origin; turning the body keeps the origin.
TEST(Motion, RotationTurnsAboutTheOrigin) {
    // The circle sits 10 from the origin, so the centre of mass is off it. After a quarter turn,
    // position still reads (5, 5) because it is the body's origin.
    auto body = std::make_shared<Body>();
    body->shapes().add(std::make_shared<nape::Circle>(3, Vec2(10, 0)));
    body->setPosition({5, 5});
    body->setRotation(std::numbers::pi / 2);
    EXPECT_NEAR(body->position().x, 5, 1e-9);
    EXPECT_NEAR(body->position().y, 5, 1e-9);
}

TEST(Motion, ShapelessDynamicBodyFalls) {
    auto space = std::make_shared<nape::Space>(Vec2(0, 500));
    auto body = std::make_shared<Body>();
    body->setSpace(space);
    for (int i = 0; i < 10; ++i) space->step(kDt);
    EXPECT_GT(body->position().y, 0);
}

// The ledge spans y -5 to 5 and the box is 10 tall, so the box rests with its centre at y -10. The
// 0.5 tolerance allows for slight overlap. The ledge is moved only after it has entered the space.
TEST(Motion, MovedStaticBodyIsWhereShapesCollide) {
    auto space = std::make_shared<nape::Space>(Vec2(0, 500));
    auto ledge = std::make_shared<Body>(BodyType::STATIC);
    ledge->shapes().add(std::make_shared<nape::Polygon>(nape::Polygon::box(40, 10)));
    ledge->setSpace(space);
    ledge->setPosition({200, 0});
    auto box = makeBox(10, 10);
    box->setPosition({200, -20});
    box->setSpace(space);
    for (int i = 0; i < 50; ++i) space->step(kDt);
    EXPECT_NEAR(box->position().y, -10, 0.5);
}

// Pivot at a's (5, 0) and b's (-5, 0). connectedBodies lists a and b only while the joint is in a
// space, and a alone after the compound leaves.
TEST(Compounds, MoveTheirBodiesAndConstraintsTogether) {
    auto space = std::make_shared<nape::Space>();
    auto compound = std::make_shared<nape::Compound>();
    auto a = makeBox(10, 10);
    auto b = makeBox(10, 10);
    auto joint = std::make_shared<nape::PivotJoint>(a, b, Vec2(5, 0), Vec2(-5, 0));
    compound->bodies().add(a);
    compound->bodies().add(b);
    compound->constraints().add(joint);

    compound->setSpace(space);
    EXPECT_EQ(a->space(), space);
    EXPECT_EQ(b->space(), space);
    EXPECT_EQ(joint->space(), space);
    EXPECT_EQ(a->connectedBodies(), (std::vector<std::shared_ptr<Body>>{a, b}));

    compound->setSpace(nullptr);
    EXPECT_EQ(a->space(), nullptr);
    EXPECT_EQ(joint->space(), nullptr);
    EXPECT_EQ(a->connectedBodies(), std::vector<std::shared_ptr<Body>>{a});

    // Once unlinked, the bodies go their own way.
    compound->bodies().clear();
    b->setSpace(space);
    EXPECT_EQ(b->compound(), nullptr);
    EXPECT_EQ(b->space(), space);
}

// A body added to a compound that is already in a space enters that space at once.
TEST(Compounds, AddedBodyJoinsTheCompoundsWorld) {
    auto space = std::make_shared<nape::Space>();
    auto compound = std::make_shared<nape::Compound>();
    compound->setSpace(space);
    auto body = makeBox(10, 10);
    compound->bodies().add(body);
    EXPECT_EQ(body->space(), space);
}

// Setting a member body's space throws a nape::Error with this exact text, and the body stays out
// of every space.
TEST(Compounds, BodySpaceCannotBeSetDirectly) {
    auto compound = std::make_shared<nape::Compound>();
    auto body = makeBox(10, 10);
    compound->bodies().add(body);
    try {
        body->setSpace(std::make_shared<nape::Space>());
        FAIL() << "no error";
    } catch (const nape::Error& error) {
        EXPECT_STREQ(error.what(),
                     "Error: Cannot set the space of a Body belonging to a Compound, only the "
                     "root Compound space can be set");
    }
    EXPECT_EQ(body->space(), nullptr);
}

// The game keeps bodies and shapes of a level after the level's world is gone.
TEST(World, BodiesOutliveTheirWorld) {
    auto body = makeBox(10, 10);
    auto anchor = std::make_shared<Body>(BodyType::STATIC);
    auto joint = std::make_shared<nape::WeldJoint>(anchor, body, Vec2(), Vec2());
    {
        auto space = std::make_shared<nape::Space>(Vec2(0, 500));
        body->setSpace(space);
        anchor->setSpace(space);
        joint->setSpace(space);
        body->setVelocity({4, 0});
    }
    EXPECT_EQ(body->space(), nullptr);
    EXPECT_EQ(joint->space(), nullptr);
    EXPECT_EQ(body->velocity().x, 4);

    auto next = std::make_shared<nape::Space>(Vec2(0, 500));
    body->setSpace(next);
    for (int i = 0; i < 10; ++i) next->step(kDt);
    EXPECT_GT(body->position().y, 0);
}

// A shape outlives its body: body() becomes null, and the 10 by 10 area of 100 is kept.
TEST(World, ShapesOutliveTheirBody) {
    auto body = makeBox(10, 10);
    std::shared_ptr<nape::Shape> shape = body->shapes().at(0);
    auto space = std::make_shared<nape::Space>();
    body->setSpace(space);
    body->setSpace(nullptr);
    body.reset();
    EXPECT_EQ(shape->body(), nullptr);
    EXPECT_NEAR(shape->area(), 100, 1e-9);
}

TEST(WorldDeathTest, MakingTheFirstWorldPrintsNothing) {
    // A fresh process: the library prints its banner only for its first space.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::internal::CaptureStdout();
            { nape::Space space; }
            const std::string printed = testing::internal::GetCapturedStdout();
            std::exit(printed.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
