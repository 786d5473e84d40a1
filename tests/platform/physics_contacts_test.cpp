// What happens where shapes touch: which pairs collide, sense each other or
// pass through under the game's filters and groups, and how their materials
// combine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "physics/Physics.h"

namespace {

using nape::Body;
using nape::BodyType;
using nape::InteractionFilter;
using nape::InteractionType;

// Builds a body of the given type at the given position with one box polygon centred on its
// origin, and gives that shape the material and filter if any are passed. Position and shape are
// set before the body enters the space. The returned pointer is the one interactsWith later looks
// for.
std::shared_ptr<Body> makeBox(const std::shared_ptr<nape::Space>& space, BodyType type,
                              nape::Vec2 position, double width, double height,
                              std::shared_ptr<InteractionFilter> filter = nullptr,
                              std::shared_ptr<nape::Material> material = nullptr) {
    auto body = std::make_shared<Body>(type);
    body->setPosition(position);
    body->shapes().add(
        std::make_shared<nape::Polygon>(nape::Polygon::box(width, height), material, filter));
    body->setSpace(space);
    return body;
}

// True when other's pointer appears in the body's list for that interaction type. It compares
// pointers, so other must be the very body the test made.
bool interactsWith(const Body& body, const std::shared_ptr<Body>& other, InteractionType type) {
    const auto found = body.interactingBodies(type);
    return std::find(found.begin(), found.end(), other) != found.end();
}

// Each filter is returned by value, and every test wraps its own copy in a new shared_ptr, so no
// two shapes share a filter object. What the filters do is pinned by the expected results in the
// table below, not by reading their numbers.
InteractionFilter exitFilter() {
    return {2, 0, 2, 4};
}
InteractionFilter kittenFilter() {
    return {4, 255, 4, 2};
}
InteractionFilter defaultFilter() {
    return {};
}

// One row of the table: the filters the two boxes carry and the outcomes expected from them. The
// name becomes the test's suffix, so it must be unique.
struct FilterCase {
    std::string name;
    InteractionFilter mover;
    InteractionFilter platform;
    bool rests;   // the falling box stays on the static platform
    bool senses;  // both bodies list each other as sensing after one step
};

class FilterRule : public testing::TestWithParam<FilterCase> {};

// A box dropped onto a static platform it already overlaps a little.
TEST_P(FilterRule, DecidesCollisionAndSensing) {
    const FilterCase& c = GetParam();
    // Gravity is 500 and points toward +y. The platform spans y -5..5 and the mover spans y
    // -13..-3, so they start with 2 px of overlap.
    auto space = std::make_shared<nape::Space>(nape::Vec2(0, 500));
    auto platform = makeBox(space, BodyType::STATIC, {0, 0}, 100, 10,
                            std::make_shared<InteractionFilter>(c.platform));
    auto mover = makeBox(space, BodyType::DYNAMIC, {0, -8}, 10, 10,
                         std::make_shared<InteractionFilter>(c.mover));

    // One step is enough for the space to record sensing. Both directions are checked because each
    // body keeps its own list.
    space->step(0.02);
    EXPECT_EQ(interactsWith(*mover, platform, InteractionType::SENSOR), c.senses);
    EXPECT_EQ(interactsWith(*platform, mover, InteractionType::SENSOR), c.senses);

    // After 51 steps, or 1.02 s, the mover is asserted on which side of the platform's centre it
    // ends up. Resting puts its centre near y = -10, while falling freely for that long carries it
    // about 260 px down, so y < 0 separates the two outcomes.
    for (int i = 0; i < 50; ++i) space->step(0.02);
    EXPECT_EQ(mover->position().y < 0, c.rests) << "y = " << mover->position().y;
}

INSTANTIATE_TEST_SUITE_P(
    GameFilters, FilterRule,
    testing::Values(FilterCase{"KittenOnGround", kittenFilter(), defaultFilter(), true, false},
                    FilterCase{"DefaultOnGround", defaultFilter(), defaultFilter(), true, false},
                    FilterCase{"KittenThroughExit", kittenFilter(), exitFilter(), false, true},
                    FilterCase{"DefaultThroughExit", defaultFilter(), exitFilter(), false, false},
                    FilterCase{"ExitThroughGround", exitFilter(), defaultFilter(), false, false},
                    FilterCase{"ExitThroughExit", exitFilter(), exitFilter(), false, false}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// The exit (20 x 20) fully contains the kitten (10 x 10) at the start.
TEST(FilterRule, SensingIsForgottenOnceTheBodiesPart) {
    auto space = std::make_shared<nape::Space>();
    auto exit = makeBox(space, BodyType::STATIC, {0, 0}, 20, 20,
                        std::make_shared<InteractionFilter>(exitFilter()));
    auto kitten = makeBox(space, BodyType::DYNAMIC, {0, 0}, 10, 10,
                          std::make_shared<InteractionFilter>(kittenFilter()));
    space->step(0.02);
    ASSERT_TRUE(interactsWith(*exit, kitten, InteractionType::SENSOR));

    // At x = 200 the kitten spans 195..205 and the exit spans -10..10. A teleport is only noticed
    // on the next step, which is why the step follows.
    kitten->setPosition({200, 0});
    space->step(0.02);
    EXPECT_FALSE(interactsWith(*exit, kitten, InteractionType::SENSOR));

    kitten->setPosition({0, 0});
    space->step(0.02);
    // Leaving the space must clear the pair from both bodies' lists at once, with no further step.
    kitten->setSpace(nullptr);
    EXPECT_TRUE(kitten->interactingBodies(InteractionType::SENSOR).empty());
    EXPECT_FALSE(interactsWith(*exit, kitten, InteractionType::SENSOR));
}

struct GroupCase {
    std::string name;
    bool sameGroup;
    bool ignore;
    bool interact;
};

class InteractionGroups : public testing::TestWithParam<GroupCase> {};

// Two overlapping boxes in free space push each other apart unless their
// shared group ignores interaction.
TEST_P(InteractionGroups, DecideWhetherBodiesInteract) {
    const GroupCase& c = GetParam();
    // The two boxes, each 10 wide with centres 4 apart, overlap by 6 px.
    auto space = std::make_shared<nape::Space>();
    auto a = makeBox(space, BodyType::DYNAMIC, {0, 0}, 10, 10);
    auto b = makeBox(space, BodyType::DYNAMIC, {4, 0}, 10, 10);
    auto group = std::make_shared<nape::InteractionGroup>(c.ignore);
    a->setGroup(group);
    // In SeparateIgnoring, b gets a second ignoring group rather than a's. The case expects them
    // to interact, so ignoring applies only within one shared group.
    b->setGroup(c.sameGroup ? group : std::make_shared<nape::InteractionGroup>(c.ignore));

    space->step(0.02);
    EXPECT_EQ(interactsWith(*a, b, InteractionType::ANY), c.interact);
    for (int i = 0; i < 20; ++i) space->step(0.02);
    // Without contact, no force acts on x, so the gap between centres stays at 4. Being pushed
    // apart is what takes it past 5.
    EXPECT_EQ(b->position().x - a->position().x > 5, c.interact);
}

INSTANTIATE_TEST_SUITE_P(Groups, InteractionGroups,
                         testing::Values(GroupCase{"SharedIgnoring", true, true, false},
                                         GroupCase{"SharedNotIgnoring", true, false, true},
                                         GroupCase{"SeparateIgnoring", false, true, true}),
                         [](const testing::TestParamInfo<GroupCase>& info) {
                             return info.param.name;
                         });

// Passes friction in both the second and third places, with 1 and 0 after it. Every body in the
// material tests therefore has the same values in those last two places.
std::shared_ptr<nape::Material> surface(double elasticity, double friction) {
    return std::make_shared<nape::Material>(elasticity, friction, friction, 1, 0);
}

// Friction: a box sliding on the floor slows by friction * gravity, where the
// pair's friction is sqrt(0.25 * 1) = 0.5.
TEST(ContactMaterials, FrictionIsTheGeometricMean) {
    // The floor's top face is at y = 0, and the box's bottom starts exactly on it. Ten steps let
    // it settle before the slide starts.
    auto space = std::make_shared<nape::Space>(nape::Vec2(0, 500));
    makeBox(space, BodyType::STATIC, {0, 10}, 1000, 20, nullptr, surface(0, 1));
    auto box = makeBox(space, BodyType::DYNAMIC, {0, -5}, 10, 10, nullptr, surface(0, 0.25));
    for (int i = 0; i < 10; ++i) space->step(0.02);
    box->setVelocity({100, 0});
    for (int i = 0; i < 10; ++i) space->step(0.02);
    // The pair's friction is 0.5, so the box slows by 0.5 * 500 = 250 px/s². Over 10 steps (0.2 s)
    // it loses 50, leaving 100 - 50 = 50 ± 3.
    EXPECT_NEAR(box->velocity().x, 100 - 0.5 * 500 * 0.2, 3);
}

// Elasticity: a box dropped on the floor comes back up at (1 + 0) / 2 of the
// speed it landed with.
TEST(ContactMaterials, ElasticityIsTheMean) {
    auto space = std::make_shared<nape::Space>(nape::Vec2(0, 500));
    makeBox(space, BodyType::STATIC, {0, 10}, 1000, 20, nullptr, surface(0, 1));
    // The box's bottom starts 50 px above the floor. It lands at about sqrt(2 * 500 * 50) ≈ 224
    // px/s after about 0.45 s, well inside the 1 s loop.
    auto box = makeBox(space, BodyType::DYNAMIC, {0, -55}, 10, 10, nullptr, surface(1, 1));
    double landing = 0;
    double rebound = 0;
    for (int i = 0; i < 50; ++i) {
        space->step(0.02);
        // With +y pointing down, landing keeps the fastest fall and rebound keeps the fastest rise
        // (most negative). A rebound of about 112 gives a ratio of 0.5.
        landing = std::max(landing, box->velocity().y);
        rebound = std::min(rebound, box->velocity().y);
    }
    EXPECT_NEAR(-rebound / landing, 0.5, 0.1);
}

}  // namespace
