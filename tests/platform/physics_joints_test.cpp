// Joints hold the equations the game's kittens are built on, under load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "WorldPoints.h"
#include "physics/Physics.h"

namespace {

using nape::Body;
using nape::BodyType;
using nape::Vec2;
using quillowan::testing::distance;
using quillowan::testing::toWorld;

// The step length used by every loop here, and also the dt in the force-cap bound.
constexpr double kDt = 0.02;

// The parts of one assembly share a group that keeps them from colliding, as
// a kitten's parts do.
std::shared_ptr<Body> makeBox(const std::shared_ptr<nape::Space>& space, BodyType type,
                              double rotation = 0) {
    // Function-local static: a single ignoring group is created once and shared by every box this
    // file makes, in all tests. Boxes built here all sit at the origin and would otherwise collide
    // with each other.
    static const auto assembly = std::make_shared<nape::InteractionGroup>(true);
    auto body = std::make_shared<Body>(type);
    body->setRotation(rotation);
    body->shapes().add(std::make_shared<nape::Polygon>(nape::Polygon::box(20, 12)));
    body->setGroup(assembly);
    body->setSpace(space);
    return body;
}

// A box pivoted at its centre on a static anchor, in a world without gravity.
class Hinge : public testing::Test {
  protected:
    // Pins each body's local origin, its centre, to the other's. The space is the only holder of
    // the joint; the fixture keeps no pointer to it.
    void hinge(const std::shared_ptr<Body>& a, const std::shared_ptr<Body>& b) {
        std::make_shared<nape::PivotJoint>(a, b, Vec2(), Vec2())->setSpace(space);
    }
    // The torque is set again before every step, so the load lasts the whole run. A torque of 0
    // sets nothing, and wheel may then be null.
    void run(int steps, double torque = 0) {
        for (int i = 0; i < steps; ++i) {
            if (torque != 0) wheel->setTorque(torque);
            space->step(kDt, 2, 2);
        }
    }

    std::shared_ptr<nape::Space> space = std::make_shared<nape::Space>();
    std::shared_ptr<Body> wheel;
};

struct MotorCase {
    std::string name;
    double rate;
    bool staticFirst;
    double settledAngularVel;  // of the dynamic body
};

class Motor : public Hinge, public testing::WithParamInterface<MotorCase> {};

// ratio * angularVel2 - angularVel1 = rate, with ratio 1 and one body still.
TEST_P(Motor, SettlesWhereItsEquationSays) {
    const MotorCase& c = GetParam();
    auto anchor = makeBox(space, BodyType::STATIC);
    wheel = makeBox(space, BodyType::DYNAMIC);
    hinge(anchor, wheel);
    // The equation is ratio * w2 - w1 = rate. With the anchor first, w1 = 0 and the wheel settles
    // at w2 = rate (15 → 15). With the wheel first, w2 = 0, so -w1 = 3 gives the wheel -3.
    auto motor = c.staticFirst ? std::make_shared<nape::MotorJoint>(anchor, wheel, c.rate)
                               : std::make_shared<nape::MotorJoint>(wheel, anchor, c.rate);
    motor->setSpace(space);
    run(50);
    EXPECT_NEAR(wheel->angularVel(), c.settledAngularVel, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Rates, Motor,
                         testing::Values(MotorCase{"Forward", 15, true, 15},
                                         MotorCase{"Backward", -15, true, -15},
                                         MotorCase{"DrivenBodyFirst", 3, false, -3}),
                         [](const testing::TestParamInfo<MotorCase>& info) {
                             return info.param.name;
                         });

// An inactive motor left in the space must not drive the wheel. Nothing else acts in this
// gravity-free space, so exact equality with 0 holds.
TEST_F(Hinge, InactiveMotorDoesNotDrive) {
    auto anchor = makeBox(space, BodyType::STATIC);
    wheel = makeBox(space, BodyType::DYNAMIC);
    hinge(anchor, wheel);
    auto motor = std::make_shared<nape::MotorJoint>(anchor, wheel, 5);
    motor->setActive(false);
    motor->setSpace(space);
    run(20);
    EXPECT_EQ(wheel->angularVel(), 0);
    motor->setActive(true);
    run(20);
    EXPECT_NEAR(wheel->angularVel(), 5, 1e-3);
    motor->setActive(false);
    // Switching the motor off does not brake the wheel, so its spin is cleared by hand before
    // checking that it stays at 0.
    wheel->setAngularVel(0);
    run(20);
    EXPECT_EQ(wheel->angularVel(), 0);
}

TEST_F(Hinge, MotorForceIsCapped) {
    auto anchor = makeBox(space, BodyType::STATIC);
    wheel = makeBox(space, BodyType::DYNAMIC);
    hinge(anchor, wheel);
    auto motor = std::make_shared<nape::MotorJoint>(anchor, wheel, 15);
    // With a cap of 10, one step can give at most 10 * 0.02 = 0.2 of angular impulse, that is 0.2
    // / inertia of spin. The 1e-9 allows for rounding, and the lower bound shows the motor did
    // push.
    motor->setMaxForce(10);
    motor->setSpace(space);
    run(1);
    // At most maxForce * dt of angular impulse in one step.
    EXPECT_LE(wheel->angularVel(), 10 * kDt / wheel->inertia() + 1e-9);
    EXPECT_GT(wheel->angularVel(), 0);
}

struct LimitCase {
    std::string name;
    double anchorRotation;
    double torque;
    double bound;  // the rotation the wheel is pressed against
};

class AngleLimit : public Hinge, public testing::WithParamInterface<LimitCase> {};

TEST_P(AngleLimit, HoldsUnderTorque) {
    const LimitCase& c = GetParam();
    // Both bodies start turned by anchorRotation, so the limit applies to the relative angle. With
    // 1 and a torque of 400, the wheel ends at 1 + 0.5 = 1.5.
    auto anchor = makeBox(space, BodyType::STATIC, c.anchorRotation);
    wheel = makeBox(space, BodyType::DYNAMIC, c.anchorRotation);
    hinge(anchor, wheel);
    std::make_shared<nape::AngleJoint>(anchor, wheel, -0.5, 0.5)->setSpace(space);
    run(100, c.torque);
    EXPECT_NEAR(wheel->rotation(), c.bound, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Loads, AngleLimit,
                         testing::Values(LimitCase{"Clockwise", 0, 400, 0.5},
                                         LimitCase{"Anticlockwise", 0, -400, -0.5},
                                         LimitCase{"RelativeToTurnedAnchor", 1, 400, 1.5}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             return info.param.name;
                         });

// A leg-sized body on a hinge under a kitten's gait motor, which is far
// stronger than the leg is heavy: after every step the limit holds and the
// anchors stay together, whichever way the motor turns.
TEST_F(Hinge, AngleLimitHoldsAgainstAStrongMotorAfterEveryStep) {
    // The anchor here is dynamic, so the motor's reaction turns it as well. That is why widest
    // measures the relative angle.
    auto anchor = makeBox(space, BodyType::DYNAMIC);
    wheel = std::make_shared<Body>();
    wheel->shapes().add(std::make_shared<nape::Polygon>(nape::Polygon::box(4, 10)));
    wheel->setGroup(anchor->group());
    // The anchor is at the origin, so anchor1 (10, 6) is world (10, 6). The wheel at (8, 11) puts
    // its anchor2 (2, -5) at (10, 6) too, so the gap starts at 0.
    wheel->setPosition({8, 11});  // where the pivot holds it
    wheel->setSpace(space);
    const Vec2 anchor1(10, 6), anchor2(2, -5);
    std::make_shared<nape::PivotJoint>(anchor, wheel, anchor1, anchor2)->setSpace(space);
    std::make_shared<nape::AngleJoint>(anchor, wheel, -0.5, 0.5)->setSpace(space);
    auto motor = std::make_shared<nape::MotorJoint>(anchor, wheel, 15);
    motor->setMaxForce(1000);
    motor->setSpace(space);
    double widest = 0, gap = 0;
    for (int i = 0; i < 200; ++i) {
        // The rate flips every 10 steps, giving 20 reversals over 200 steps, so the wheel is
        // driven toward both limits.
        motor->setRate(i % 20 < 10 ? 15 : -15);
        space->step(kDt, 2, 2);
        // Worst cases are taken after every step, not only at the end. The limit may be exceeded
        // by 0.05 rad and the anchors may drift apart by 0.5 px.
        widest = std::max(widest, std::abs(wheel->rotation() - anchor->rotation()));
        gap = std::max(gap, distance(toWorld(*anchor, anchor1), toWorld(*wheel, anchor2)));
    }
    // Puts the measured extremes into the test report.
    RecordProperty("widest", std::to_string(widest));
    RecordProperty("gap", std::to_string(gap));
    EXPECT_LE(widest, 0.55);
    EXPECT_LE(gap, 0.5);
}

struct WeldCase {
    std::string name;
    BodyType firstType;
    double phase;
};

class Weld : public testing::TestWithParam<WeldCase> {};

// A head welded beside a box, pulled down by gravity and sideways by a force.
TEST_P(Weld, HoldsAnchorsAndAngleUnderLoad) {
    const WeldCase& c = GetParam();
    auto space = std::make_shared<nape::Space>(Vec2(0, 500));
    auto box = makeBox(space, c.firstType);
    auto head = std::make_shared<Body>();
    head->shapes().add(std::make_shared<nape::Circle>(6));
    head->setGroup(box->group());
    // The box's anchor1 is at world (13, -13) and the head's anchor2 at (10, -16), so the weld
    // starts about 4.2 px apart. The weld must close that gap to within 0.5.
    head->setPosition({10, -10});
    head->setSpace(space);
    const Vec2 anchor1(13, -13), anchor2(0, -6);
    std::make_shared<nape::WeldJoint>(box, head, anchor1, anchor2, c.phase)->setSpace(space);
    for (int i = 0; i < 100; ++i) {
        // The sideways force is applied anew each step.
        head->applyLocalForce({100, 0});
        space->step(kDt, 2, 2);
    }
    const Vec2 p1 = toWorld(*box, anchor1);
    const Vec2 p2 = toWorld(*head, anchor2);
    EXPECT_NEAR(p1.x, p2.x, 0.5);
    EXPECT_NEAR(p1.y, p2.y, 0.5);
    EXPECT_NEAR(head->rotation() - box->rotation(), c.phase, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Loads, Weld,
                         testing::Values(WeldCase{"OnStaticBody", BodyType::STATIC, 0},
                                         WeldCase{"OnStaticBodyWithPhase", BodyType::STATIC, 0.3},
                                         WeldCase{"OnFallingBody", BodyType::DYNAMIC, 0}),
                         [](const testing::TestParamInfo<WeldCase>& info) {
                             return info.param.name;
                         });

}  // namespace
