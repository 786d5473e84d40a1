// Collision listeners: when BEGIN and ONGOING reach the game, in which order,
// and with which shapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "physics/Physics.h"

namespace {

using nape::Body;
using nape::BodyType;
using nape::CbEvent;
using nape::InteractionCallback;
using nape::InteractionListener;
using nape::InteractionType;

// A box held above a static floor under the game's gravity; the floor and the
// box carry different callback tags.
class RestingBox : public testing::Test {
  protected:
    // The floor's top is at y = 0 and the box's bottom starts at y = -4. The box therefore falls
    // for at least one step before it touches.
    void SetUp() override {
        floor->setPosition({0, 10});
        floor->shapes().add(floorShape);
        floor->cbTypes().add(ground);
        floor->setSpace(space);
        box->setPosition({0, -10});
        box->shapes().add(boxShape);
        box->cbTypes().add(kitten);
        box->setSpace(space);
    }

    // Listens for collisions between ground and options2, or kitten when options2 is null. Each
    // call appends the name and overwrites arbiters with that call's list.
    void listen(CbEvent event, std::string name, std::shared_ptr<nape::CbType> options2 = nullptr) {
        space->listeners().add(std::make_shared<InteractionListener>(
            event, InteractionType::COLLISION, ground, options2 ? options2 : kitten,
            [this, name](InteractionCallback& callback) {
                calls.push_back(name);
                arbiters = callback.arbiters;
            }));
    }

    std::shared_ptr<nape::Space> space = std::make_shared<nape::Space>(nape::Vec2(0, 500));
    std::shared_ptr<nape::CbType> ground = std::make_shared<nape::CbType>();
    std::shared_ptr<nape::CbType> kitten = std::make_shared<nape::CbType>();
    std::shared_ptr<Body> floor = std::make_shared<Body>(BodyType::STATIC);
    std::shared_ptr<Body> box = std::make_shared<Body>();
    std::shared_ptr<nape::Shape> floorShape =
        std::make_shared<nape::Polygon>(nape::Polygon::box(200, 20));
    std::shared_ptr<nape::Shape> boxShape =
        std::make_shared<nape::Polygon>(nape::Polygon::box(20, 12));
    std::vector<std::string> calls;
    std::vector<nape::Arbiter> arbiters;
};

// The expected order on the landing step matches the order in which the listeners were added.
TEST_F(RestingBox, BeginOnceThenOngoingOnEveryStep) {
    listen(CbEvent::ONGOING, "ongoing");
    listen(CbEvent::BEGIN, "begin");

    int step = 0;
    // Stops at the first step that produced any call. A count above 1 shows there was no contact
    // at the start.
    for (; step < 100 && calls.empty(); ++step) space->step(0.02);
    ASSERT_FALSE(calls.empty()) << "the box never landed";
    EXPECT_GT(step, 1) << "the box started in contact";
    EXPECT_EQ(calls, (std::vector<std::string>{"ongoing", "begin"}));

    // Every later step must report ongoing only, with no second begin.
    for (; step < 100; ++step) {
        calls.clear();
        space->step(0.02);
        ASSERT_EQ(calls, std::vector<std::string>{"ongoing"}) << "step " << step;
    }
}

TEST_F(RestingBox, ArbitersPutTheFirstOptionsShapeFirst) {
    // Each round moves the fixture's bodies into a fresh space and puts the box back above the
    // floor. The listener's first tag decides whose shape is shape1.
    for (bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst ? "ground first" : "kitten first");
        auto local = std::make_shared<nape::Space>(nape::Vec2(0, 500));
        floor->setSpace(local);
        box->setSpace(local);
        box->setPosition({0, -10});
        std::vector<nape::Arbiter> seen;
        local->listeners().add(std::make_shared<InteractionListener>(
            CbEvent::BEGIN, InteractionType::COLLISION, groundFirst ? ground : kitten,
            groundFirst ? kitten : ground,
            [&seen](InteractionCallback& callback) { seen = callback.arbiters; }));
        for (int i = 0; i < 50; ++i) local->step(0.02);

        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].shape1, groundFirst ? floorShape : boxShape);
        EXPECT_EQ(seen[0].shape2, groundFirst ? boxShape : floorShape);
    }
}

TEST_F(RestingBox, BeginsAgainAfterLeavingTheFloor) {
    listen(CbEvent::BEGIN, "begin");
    for (int i = 0; i < 50; ++i) space->step(0.02);
    ASSERT_EQ(calls.size(), 1u);

    // The box's bottom is now 34 px up. It falls back in about sqrt(2 * 34 / 500) ≈ 0.37 s, which
    // brings a second BEGIN within the 50 steps.
    box->setPosition({0, -40});
    box->setVelocity({0, 0});
    for (int i = 0; i < 50; ++i) space->step(0.02);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RestingBox, PairsWithoutTheListenersTagsAreNotReported) {
    // A new tag that neither body carries.
    listen(CbEvent::ONGOING, "ongoing", std::make_shared<nape::CbType>());
    for (int i = 0; i < 50; ++i) space->step(0.02);
    EXPECT_TRUE(calls.empty());
}

// The game takes a body out of the world from inside a handler; the world and
// the handler's shapes must stay sound.
TEST_F(RestingBox, HandlerMayRemoveTheBodyItIsToldAbout) {
    // Added before the recording listener. It removes the body of shape2, which is the
    // kitten-tagged box.
    space->listeners().add(
        std::make_shared<InteractionListener>(CbEvent::ONGOING, InteractionType::COLLISION, ground,
                                              kitten, [](InteractionCallback& callback) {
                                                  for (auto& arbiter : callback.arbiters) {
                                                      if (auto body = arbiter.shape2->body())
                                                          body->setSpace(nullptr);
                                                  }
                                              }));
    listen(CbEvent::ONGOING, "ongoing");
    // Dropping the test's own pointers leaves the space and the arbiters as the only holders of
    // the box and its shape.
    box.reset();
    boxShape.reset();
    for (int i = 0; i < 50; ++i) space->step(0.02);

    // The box leaves in its first contact step, so ongoing is heard once. The recording handler
    // runs after the removal and sees shape2 already detached from its body.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(arbiters.size(), 1u);
    EXPECT_EQ(arbiters[0].shape2->body(), nullptr);
    EXPECT_EQ(space->bodies(), std::vector<std::shared_ptr<Body>>{floor});
}

}  // namespace
