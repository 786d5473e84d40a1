// A weld is rigid: a kitten's light head welded to its heavy box moves with
// it as one body, each body still answering for itself, and the two come
// apart with their own motion when the weld or either body goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WorldPoints.h"
#include "physics/Physics.h"

namespace {

using nape::Body;
using nape::BodyType;
using nape::Vec2;
using quillowan::testing::distance;
using quillowan::testing::toWorld;

constexpr double kDt = 0.02;
// Contacts are found at the start of a step, so a body driven at 120 px/s can
// be one step's travel, 2.4 px, inside a wall it was about to meet, and a
// little more where the impact turns it.
constexpr double kOneStepIn = 3.5;

double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The velocity of a point carried by a body turning about its origin, which
// is its centre of mass here.
Vec2 velocityAt(const Body& body, Vec2 point) {
    const Vec2 r(point.x - body.position().x, point.y - body.position().y);
    return {body.velocity().x - body.angularVel() * r.y,
            body.velocity().y + body.angularVel() * r.x};
}

// A kitten's neck: a 20 x 12 box of density 1 and a head of radius 6 and
// density 0.01, about 1/200 of the box, welded where a kitten's are. Both
// shapes are centred on their bodies' origins, which are so their centres of
// mass.
class Neck : public testing::Test {
  public:
    void build(Vec2 at = {}, double rotation = 0, double phase = 0) {
        box->shapes().add(std::make_shared<nape::Polygon>(nape::Polygon::box(20, 12)));
        head->shapes().add(std::make_shared<nape::Circle>(6, Vec2(), headMaterial()));
        box->setGroup(group);
        head->setGroup(group);
        box->setPosition(at);
        box->setRotation(rotation);
        const Vec2 neck = toWorld(*box, anchor1);
        const double c = std::cos(rotation + phase);
        const double s = std::sin(rotation + phase);
        head->setPosition(
            {neck.x - (c * anchor2.x - s * anchor2.y), neck.y - (s * anchor2.x + c * anchor2.y)});
        head->setRotation(rotation + phase);
        weld = std::make_shared<nape::WeldJoint>(box, head, anchor1, anchor2, phase);
    }
    void enter() {
        box->setSpace(space);
        head->setSpace(space);
        weld->setSpace(space);
    }
    static std::shared_ptr<nape::Material> headMaterial(double density = 0.01) {
        return std::make_shared<nape::Material>(0.1, 0.1, 0.1, density, 0.01);
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) space->step(kDt, 2, 2);
    }
    double gap() const { return distance(toWorld(*box, anchor1), toWorld(*head, anchor2)); }
    // A static wall whose left face stands at x = 100.
    std::shared_ptr<Body> wallAt100() {
        auto wall = std::make_shared<Body>(BodyType::STATIC);
        wall->shapes().add(
            std::make_shared<nape::Polygon>(nape::Polygon::rect(100, -100, 100, 200)));
        wall->setSpace(space);
        return wall;
    }
    Vec2 centreOfMass() const {
        const double m = box->mass() + head->mass();
        return {(box->mass() * box->position().x + head->mass() * head->position().x) / m,
                (box->mass() * box->position().y + head->mass() * head->position().y) / m};
    }
    Vec2 momentum() const {
        return {box->mass() * box->velocity().x + head->mass() * head->velocity().x,
                box->mass() * box->velocity().y + head->mass() * head->velocity().y};
    }
    // About the pair's common centre of mass.
    double angularMomentum() const {
        const Vec2 c = centreOfMass();
        double total = 0;
        for (const Body* body : {box.get(), head.get()}) {
            const Vec2 r(body->position().x - c.x, body->position().y - c.y);
            total +=
                body->inertia() * body->angularVel() + body->mass() * cross(r, body->velocity());
        }
        return total;
    }

    std::shared_ptr<nape::Space> space = std::make_shared<nape::Space>();
    std::shared_ptr<nape::InteractionGroup> group = std::make_shared<nape::InteractionGroup>(true);
    std::shared_ptr<Body> box = std::make_shared<Body>();
    std::shared_ptr<Body> head = std::make_shared<Body>();
    std::shared_ptr<nape::WeldJoint> weld;
    const Vec2 anchor1{13, -13}, anchor2{0, -6};
};

TEST_F(Neck, EachBodyReportsItsOwnShapesMass) {
    build();
    enter();
    run(2);
    EXPECT_NEAR(box->mass(), 0.24, 1e-12);
    EXPECT_NEAR(box->inertia(), 0.24 * (20 * 20 + 12 * 12) / 12, 1e-9);
    EXPECT_NEAR(head->mass(), std::acos(-1.0) * 36 * 0.01 / 1000, 1e-12);
}

// Spinning, thrown and pushed at the head, the pair keeps its shape exactly:
// the anchors together, the angle at the phase, and each body moving as a
// point of the other. With a second joint on the box, the head rides on it as
// the weld's first body.
TEST_F(Neck, MovesAsOneRigidBody) {
    const struct {
        double phase;
        bool headFirst;
    } cases[] = {{0, false}, {0.3, false}, {0.3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "phase " << c.phase << (c.headFirst ? ", head first" : ""));
        space = std::make_shared<nape::Space>(Vec2(0, 500));
        box = std::make_shared<Body>();
        head = std::make_shared<Body>();
        build({0, 0}, 0.2, c.phase);
        if (c.headFirst) {
            weld = std::make_shared<nape::WeldJoint>(head, box, anchor2, anchor1, -c.phase);
            auto still = std::make_shared<Body>(BodyType::STATIC);
            still->setSpace(space);
            auto idle = std::make_shared<nape::MotorJoint>(still, box, 0);
            idle->setActive(false);
            idle->setSpace(space);
        }
        enter();
        box->setVelocity({20, -50});
        box->setAngularVel(2);
        run(1);
        for (int i = 0; i < 60; ++i) {
            head->applyLocalForce({0.05, 0});
            run(1);
            ASSERT_LE(gap(), 1e-6) << "step " << i;
            ASSERT_NEAR(head->rotation() - box->rotation(), c.phase, 1e-9);
            ASSERT_NEAR(head->angularVel(), box->angularVel(), 1e-9);
            const Vec2 carried = velocityAt(*box, head->position());
            ASSERT_NEAR(head->velocity().x, carried.x, 1e-6);
            ASSERT_NEAR(head->velocity().y, carried.y, 1e-6);
        }
    }
}

// One box may carry two heads; letting one go leaves the other riding, and
// the one let go keeps the motion of its own place.
TEST_F(Neck, OneBodyCarriesTwo) {
    build({0, 0}, 0.2);
    auto second = std::make_shared<Body>();
    second->shapes().add(std::make_shared<nape::Circle>(6, Vec2(), headMaterial(1)));
    second->setGroup(group);
    const Vec2 otherAnchor(-13, -13);
    const Vec2 otherNeck = toWorld(*box, otherAnchor);
    second->setPosition({otherNeck.x, otherNeck.y + 6});
    second->setRotation(0.2);
    auto otherWeld = std::make_shared<nape::WeldJoint>(box, second, otherAnchor, anchor2);
    enter();
    second->setSpace(space);
    otherWeld->setSpace(space);
    box->setVelocity({10, 5});
    box->setAngularVel(3);
    run(10);
    const auto otherGap = [&] {
        return distance(toWorld(*box, otherAnchor), toWorld(*second, anchor2));
    };
    EXPECT_LE(gap(), 1e-6);
    EXPECT_LE(otherGap(), 1e-6);

    const Vec2 from = second->position();
    const Vec2 carried = velocityAt(*box, from);
    otherWeld->setSpace(nullptr);
    EXPECT_NEAR(distance(second->velocity(), carried), 0, 1e-9);
    run(25);
    EXPECT_LE(gap(), 1e-6) << "the first head still rides";
    const Vec2 straightOn(from.x + carried.x * 0.5, from.y + carried.y * 0.5);
    EXPECT_NEAR(distance(second->position(), straightOn), 0, 0.2) << "the second flies straight on";
}

// The head sticks out in front of the box; the pair is driven into a wall
// every step, as a walking kitten's box is. A rigid neck stops the box when
// the head meets the wall, instead of dragging the head into it.
TEST_F(Neck, AWallThatStopsTheLightHeadStopsTheHeavyBox) {
    const struct { double speed, rotation; } cases[] = {{40, 0}, {120, 0}, {120, 0.4}, {120, -0.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", rotation " << c.rotation);
        space = std::make_shared<nape::Space>();
        box = std::make_shared<Body>();
        head = std::make_shared<Body>();
        wallAt100();
        build({60, 0}, c.rotation);
        enter();
        double deepest = 0;
        for (int i = 0; i < 150; ++i) {
            box->setVelocity({c.speed, 0});
            run(1);
            deepest = std::max(deepest, head->position().x + 6 - 100);
        }
        RecordProperty("deepest", std::to_string(deepest));
        EXPECT_LE(deepest, kOneStepIn);
        EXPECT_LE(gap(), 0.5);
    }
}

struct Parting {
    std::string name;
    std::function<void(Neck&)> part;
    bool boxStays, headStays;  // in the world
};

class Apart : public Neck, public testing::WithParamInterface<Parting> {};

// Whatever ends the weld, each body goes on with the motion of its own place
// on the pair, and from then on by itself.
TEST_P(Apart, EachBodyKeepsTheMotionOfItsOwnPlace) {
    const Parting& c = GetParam();
    build({0, 0}, 0.3);
    enter();
    box->setVelocity({30, -10});
    box->setAngularVel(3);
    run(5);
    const Vec2 boxPlace = box->position(), headPlace = head->position();
    const Vec2 boxVelocity = box->velocity(), headVelocity = velocityAt(*box, headPlace);
    const double spin = box->angularVel();

    c.part(*this);
    EXPECT_NEAR(distance(head->position(), headPlace), 0, 1e-9);
    EXPECT_NEAR(distance(box->position(), boxPlace), 0, 1e-9);
    EXPECT_NEAR(distance(head->velocity(), headVelocity), 0, 1e-9);
    EXPECT_NEAR(distance(box->velocity(), boxVelocity), 0, 1e-9);
    EXPECT_NEAR(head->angularVel(), spin, 1e-9);
    EXPECT_NEAR(box->angularVel(), spin, 1e-9);

    // Half a second on: a body in the world flies straight on (the world's
    // drag aside), one outside stays where it was.
    if (space) run(25);
    const auto expect = [](const Body& body, Vec2 from, Vec2 velocity, bool moves) {
        const Vec2 to = moves ? Vec2(from.x + velocity.x * 0.5, from.y + velocity.y * 0.5) : from;
        EXPECT_NEAR(distance(body.position(), to), 0, 0.2);
    };
    expect(*box, boxPlace, boxVelocity, c.boxStays);
    expect(*head, headPlace, headVelocity, c.headStays);
    if (c.boxStays || c.headStays) {
        EXPECT_GT(gap(), 5) << "apart";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Apart,
    testing::Values(Parting{"WeldDeactivated", [](Neck& n) { n.weld->setActive(false); }, true,
                            true},
                    Parting{"WeldRemoved", [](Neck& n) { n.weld->setSpace(nullptr); }, true, true},
                    Parting{"HeadRemoved", [](Neck& n) { n.head->setSpace(nullptr); }, true, false},
                    Parting{"BoxRemoved", [](Neck& n) { n.box->setSpace(nullptr); }, false, true},
                    Parting{"WorldGone", [](Neck& n) { n.space.reset(); }, false, false}),
    [](const testing::TestParamInfo<Parting>& info) { return info.param.name; });

TEST_F(Neck, AWeldThatMayGiveIsAJointAgain) {
    build();
    enter();
    run(2);
    weld->setMaxForce(1);
    head->applyLocalForce({0, 100});
    run(1);
    const Vec2 carried = velocityAt(*box, head->position());
    EXPECT_GT(distance(head->velocity(), carried), 1) << "pulled by more than the weld may hold";
}

struct Load {
    std::string name;
    bool onHead;
    Vec2 force;
    double torque;
};

class Loaded : public Neck, public testing::WithParamInterface<Load> {};

// A force acts at the centre of mass of the body it is applied to, a torque
// turns the whole: the pair gains the momentum and the turn about its common
// centre that the load gives.
TEST_P(Loaded, ALoadOnEitherBodyActsOnThePairAtItsOwnPlace) {
    const Load& c = GetParam();
    build({0, 0}, 0.2);
    enter();
    run(1);
    Body& loaded = c.onHead ? *head : *box;
    const Vec2 c0 = centreOfMass();
    const Vec2 r(loaded.position().x - c0.x, loaded.position().y - c0.y);
    loaded.applyLocalForce(c.force);
    loaded.setTorque(c.torque);
    run(1);
    // From rest, the world's drag takes nothing of this step's impulse.
    EXPECT_NEAR(momentum().x, c.force.x * kDt, 1e-9);
    EXPECT_NEAR(momentum().y, c.force.y * kDt, 1e-9);
    EXPECT_NEAR(angularMomentum(), (cross(r, c.force) + c.torque) * kDt, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Loads, Loaded,
                         testing::Values(Load{"ForceOnHead", true, {0, 10}, 0},
                                         Load{"ForceOnBox", false, {5, 10}, 0},
                                         Load{"TorqueOnHead", true, {}, 40},
                                         Load{"TorqueOnBox", false, {}, -40}),
                         [](const testing::TestParamInfo<Load>& info) { return info.param.name; });

// Only the head touches the wall: listeners, collisions and sensing name it,
// not the box whose body simulates it.
TEST_F(Neck, TouchesAreTheHeadsOwn) {
    auto wall = wallAt100();
    auto sensor = std::make_shared<Body>(BodyType::STATIC);
    // Senses everything, collides with nothing: above the head, clear of the box.
    sensor->shapes().add(
        std::make_shared<nape::Polygon>(nape::Polygon::rect(60, -30, 40, 10), nullptr,
                                        std::make_shared<nape::InteractionFilter>(0, 0, 1, -1)));
    sensor->setSpace(space);
    const auto wallTag = std::make_shared<nape::CbType>();
    const auto headTag = std::make_shared<nape::CbType>();
    const auto boxTag = std::make_shared<nape::CbType>();
    wall->cbTypes().add(wallTag);
    head->cbTypes().add(headTag);
    box->cbTypes().add(boxTag);
    std::vector<std::string> heard;
    for (const auto& [tag, name] : {std::pair{headTag, "head"}, std::pair{boxTag, "box"}}) {
        space->listeners().add(std::make_shared<nape::InteractionListener>(
            nape::CbEvent::ONGOING, nape::InteractionType::COLLISION, wallTag, tag,
            [&heard, this, name](nape::InteractionCallback& callback) {
                for (const auto& arbiter : callback.arbiters) {
                    heard.push_back(name);
                    EXPECT_EQ(arbiter.shape2->body(), head);
                }
            }));
    }
    build({78, -10});  // the head's rim 1 px short of the wall, under the sensor
    enter();
    // Driven on, the pair turns about the head's contact and the head leaves
    // the wall again: what the world answers is read in the step it touches.
    for (int i = 0; i < 10 && heard.empty(); ++i) {
        box->setVelocity({60, 0});
        run(1);
    }
    ASSERT_FALSE(heard.empty()) << "the head never reached the wall";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "box"), 0);
    using nape::InteractionType;
    EXPECT_EQ(head->interactingBodies(InteractionType::COLLISION),
              std::vector<std::shared_ptr<Body>>{wall});
    EXPECT_TRUE(box->interactingBodies(InteractionType::COLLISION).empty());
    EXPECT_EQ(wall->interactingBodies(InteractionType::COLLISION),
              std::vector<std::shared_ptr<Body>>{head});
    EXPECT_EQ(head->interactingBodies(InteractionType::SENSOR),
              std::vector<std::shared_ptr<Body>>{sensor});
    EXPECT_TRUE(box->interactingBodies(InteractionType::SENSOR).empty());
}

// A write to the head's own place or velocity lets it go; the weld pulls it
// back as a joint and, once it holds, the pair is rigid again.
TEST_F(Neck, AWriteToTheHeadLetsItGoUntilTheWeldHoldsAgain) {
    auto wall = wallAt100();
    build({40, 0});
    enter();
    run(2);
    const Vec2 lifted(head->position().x, head->position().y - 4);
    head->setPosition(lifted);
    box->setPosition({box->position().x - 10, box->position().y});
    EXPECT_NEAR(distance(head->position(), lifted), 0, 1e-9) << "the box no longer carries it";
    run(30);
    EXPECT_LE(gap(), 0.5);

    const Vec2 headFrom = head->position();
    box->setPosition({box->position().x + 10, box->position().y});
    EXPECT_NEAR(head->position().x - headFrom.x, 10, 1e-6) << "carried again";

    const Vec2 before = momentum();
    head->setVelocity({head->velocity().x + 50, head->velocity().y});
    run(1);
    EXPECT_NEAR(momentum().x, (before.x + head->mass() * 50) * std::pow(0.985, kDt), 1e-6);
    EXPECT_LE(gap(), 1e-6) << "rigid again at once: the write moved nothing yet";

    double deepest = 0;
    for (int i = 0; i < 100; ++i) {
        box->setVelocity({120, 0});
        run(1);
        deepest = std::max(deepest, head->position().x + 6 - 100);
    }
    EXPECT_LE(deepest, kOneStepIn);
}

// A second joint on the head takes part in the world: the head hangs from
// it, and the box with it.
TEST_F(Neck, AnotherJointOnTheHeadActs) {
    space = std::make_shared<nape::Space>(Vec2(0, 500));
    build();
    enter();
    run(3);
    auto hook = std::make_shared<Body>(BodyType::STATIC);
    hook->setPosition(head->position());
    hook->setSpace(space);
    auto pin = std::make_shared<nape::PivotJoint>(hook, head, Vec2(), Vec2());
    pin->setSpace(space);
    run(100);
    EXPECT_LE(distance(head->position(), hook->position()), 1);
    EXPECT_LE(gap(), 0.5);
    EXPECT_GT(box->position().y, head->position().y) << "the box hangs below";

    pin->setSpace(nullptr);
    const double from = head->position().y;
    run(10);
    EXPECT_GT(head->position().y, from + 5) << "falls once let go";
}

struct Rebuild {
    std::string name;
    std::function<void(Neck&)> change;
};

class Rebuilt : public Neck, public testing::WithParamInterface<Rebuild> {};

// A change to the head's shapes or material while welded changes the pair:
// a force on the box then moves the new total mass.
TEST_P(Rebuilt, ANewHeadWeighsInThePair) {
    build();
    enter();
    run(2);
    const double oldMass = head->mass();
    GetParam().change(*this);
    EXPECT_GT(head->mass(), oldMass * 100);
    run(1);
    box->applyLocalForce({10, 0});
    const Vec2 before = momentum();
    run(1);
    EXPECT_NEAR(momentum().x - before.x * std::pow(0.985, kDt), 10 * kDt, 1e-9);
    EXPECT_LE(gap(), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Rebuilt,
    testing::Values(Rebuild{"HeavierMaterial",
                            [](Neck& n) {
                                n.head->shapes().at(0)->setMaterial(Neck::headMaterial(5));
                            }},
                    Rebuild{"AnotherShape",
                            [](Neck& n) {
                                n.head->shapes().add(std::make_shared<nape::Circle>(
                                    4, Vec2(0, -3), Neck::headMaterial(5)));
                            }}),
    [](const testing::TestParamInfo<Rebuild>& info) { return info.param.name; });

struct Passage {
    std::string name;
    std::function<void(Neck&)> in;
    std::function<void(Neck&)> out;
};

class InAndOut : public Neck, public testing::WithParamInterface<Passage> {};

// However the pair enters and leaves the world, or the weld stops and starts
// holding it rigidly, it is rigid in it, leaves it as it was, and is rigid
// again when it comes back.
TEST_P(InAndOut, ThePairLeavesAsItWasAndComesBackWhole) {
    const Passage& c = GetParam();
    build({0, 0}, 0.3);
    c.in(*this);
    box->setAngularVel(2);
    run(10);
    EXPECT_LE(gap(), 1e-6);
    const Vec2 headPlace = head->position(), headVelocity = head->velocity();
    c.out(*this);
    EXPECT_NEAR(distance(head->position(), headPlace), 0, 1e-9);
    EXPECT_NEAR(distance(head->velocity(), headVelocity), 0, 1e-9);
    if (!space) space = std::make_shared<nape::Space>();
    c.in(*this);
    run(10);
    EXPECT_LE(gap(), 1e-6);
}

std::function<void(Neck&)> inCompound(std::shared_ptr<nape::Compound> compound) {
    return [compound](Neck& n) {
        compound->bodies().add(n.box);
        compound->bodies().add(n.head);
        compound->constraints().add(n.weld);
        compound->setSpace(n.space);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Orders, InAndOut,
    testing::Values(Passage{"BodiesFirstWeldOutFirst", [](Neck& n) { n.enter(); },
                            [](Neck& n) { n.weld->setSpace(nullptr); }},
                    Passage{"BodiesFirstHeadOutFirst", [](Neck& n) { n.enter(); },
                            [](Neck& n) {
                                n.head->setSpace(nullptr);
                                n.box->setSpace(nullptr);
                                n.weld->setSpace(nullptr);
                            }},
                    Passage{"WeldFirstBoxOutFirst",
                            [](Neck& n) {
                                n.weld->setSpace(n.space);
                                n.head->setSpace(n.space);
                                n.box->setSpace(n.space);
                            },
                            [](Neck& n) {
                                n.box->setSpace(nullptr);
                                n.head->setSpace(nullptr);
                                n.weld->setSpace(nullptr);
                            }},
                    Passage{"WeldFirstWorldGone",
                            [](Neck& n) {
                                n.weld->setSpace(n.space);
                                n.box->setSpace(n.space);
                                n.head->setSpace(n.space);
                            },
                            [](Neck& n) { n.space.reset(); }},
                    Passage{"WeldDeactivated",
                            [](Neck& n) {
                                if (!n.weld->space()) n.enter();
                                n.weld->setActive(true);
                            },
                            [](Neck& n) { n.weld->setActive(false); }},
                    Passage{"WeldSoftened",
                            [](Neck& n) {
                                if (!n.weld->space()) n.enter();
                                n.weld->setMaxForce(INFINITY);
                            },
                            [](Neck& n) { n.weld->setMaxForce(1000); }},
                    Passage{"Compound", inCompound(std::make_shared<nape::Compound>()),
                            [](Neck& n) { n.weld->compound()->setSpace(nullptr); }},
                    Passage{"CompoundWorldGone", inCompound(std::make_shared<nape::Compound>()),
                            [](Neck& n) { n.space.reset(); }}),
    [](const testing::TestParamInfo<Passage>& info) { return info.param.name; });

}  // namespace
