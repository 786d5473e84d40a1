/*
 * Tests the life cycle of an entity in the physics world and on the stage. init builds a body from
 * the entity's shapes and a sprite in its colour, and enters both. update copies the body's pose
 * into the entity and its sprite, and destroy takes both out again. rebuild builds afresh but
 * keeps the linear velocity. A probe entity lets each test choose its shapes and colour, and
 * counts how often shapes are asked for, so a test can tell a fresh build from a call that did
 * nothing.
 */
#include <cmath>
#include <numbers>

#include "GameFixture.h"

namespace quillowan::testing {

namespace {

// An entity whose shapes and colour a test chooses, counting the calls.
class Probe : public Entity {
  public:
    Probe(nape::Vec2 position, nape::BodyType type) : Entity(position, 0, type) {}

    // init calls this once for each fresh build. shapeCalls shows whether an init built anew or
    // did nothing. With withShapes false the list is empty, which gives a body without shapes.
    std::vector<std::shared_ptr<nape::Shape>> shapes() override {
        ++shapeCalls;
        if (!withShapes) return {};
        return {std::make_shared<nape::Polygon>(nape::Polygon::box(20, 10)),
                std::make_shared<nape::Circle>(4, nape::Vec2(15, 0))};
    }
    // init stores this in drawColor, so changing fill between builds shows which build a colour
    // came from.
    std::uint32_t color() override { return fill; }

    bool withShapes = true;
    std::uint32_t fill = 0x0000FF;
    int shapeCalls = 0;
};

}  // namespace

class EntityTest : public WorldTest {
  protected:
    // A dynamic probe at (100, 100) unless a test asks otherwise. It is outside the world and the
    // stage until init.
    std::shared_ptr<Probe> probe(nape::Vec2 at = {100, 100},
                                 nape::BodyType type = nape::BodyType::DYNAMIC) {
        return std::make_shared<Probe>(at, type);
    }
};

TEST_F(EntityTest, InitEntersBodyAndSpriteOnceAndDestroyTakesThemOut) {
    auto entity = probe();
    entity->init();
    ASSERT_TRUE(entity->active);
    const auto body = entity->body;
    const auto sprite = entity->sprite;
    EXPECT_TRUE(inSpace(body));
    EXPECT_TRUE(Main::stage->contains(sprite.get()));
    EXPECT_EQ(entity->shapeArray.size(), 2u);
    EXPECT_EQ(body->shapes().length(), 2u);
    EXPECT_EQ(entity->drawColor, 0x0000FFu);
    // The body's user data under "obj" holds a weak pointer back to its entity, so the owner can
    // be found from the body without the body keeping it alive.
    const auto* owner = body->userData().get<std::weak_ptr<Entity>>("obj");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->lock(), entity);

    // A second init while active must not ask for shapes again. It also must not move the sprite
    // from the bottom of the stage.
    entity->init();  // already active: nothing new
    EXPECT_EQ(entity->body, body);
    EXPECT_EQ(entity->sprite, sprite);
    EXPECT_EQ(entity->shapeCalls, 1);
    EXPECT_EQ(Main::stage->getChildIndex(sprite.get()), 0);

    // destroy takes the body and sprite out but keeps both pointers, which later tests use to tell
    // a new build from the old one.
    entity->destroy();
    EXPECT_FALSE(entity->active);
    EXPECT_FALSE(inSpace(body));
    EXPECT_FALSE(Main::stage->contains(sprite.get()));
    EXPECT_EQ(entity->body, body) << "destroy clears nothing";
    entity->destroy();  // not active: nothing
    EXPECT_FALSE(entity->active);
}

// Taking out what never came in leaves the world and the stage as they are,
// and the entity can still come in afterwards.
TEST_F(EntityTest, DestroyOfAnEntityNeverInitialisedDoesNothing) {
    auto other = probe({300, 300});
    other->init();
    const auto bodies = Main::space->bodies().size();
    const int children = Main::stage->numChildren();

    // A fresh probe is inactive, so destroy must touch neither world nor stage. The counts, taken
    // with another entity present, show nothing else was removed.
    auto entity = probe();
    entity->destroy();
    EXPECT_EQ(Main::space->bodies().size(), bodies);
    EXPECT_EQ(Main::stage->numChildren(), children);
    EXPECT_TRUE(inSpace(other->body));
    EXPECT_TRUE(Main::stage->contains(other->sprite.get()));

    entity->init();
    EXPECT_TRUE(entity->active);
    EXPECT_TRUE(inSpace(entity->body));
    EXPECT_TRUE(Main::stage->contains(entity->sprite.get()));
}

TEST_F(EntityTest, SpriteStaysAtTheOriginUntilUpdateThenFollowsTheBody) {
    auto entity = probe({120, 80});
    entity->init();
    EXPECT_EQ(entity->sprite->x(), 0);
    EXPECT_EQ(entity->sprite->y(), 0);
    EXPECT_EQ(entity->body->position().x, 120);
    EXPECT_EQ(entity->body->position().y, 80);

    // update turns radians into degrees without wrapping, so 3π gives 540, not 180.
    const struct {
        double radians;
        double degrees;
    } turns[] = {
        {std::numbers::pi / 2, 90}, {-std::numbers::pi / 2, -90}, {3 * std::numbers::pi, 540}};
    for (const auto& turn : turns) {
        // The pose is set straight on the body, as a world step would set it. Only update carries
        // it over to the entity and its sprite.
        entity->body->setPosition(nape::Vec2(300, 250));
        entity->body->setRotation(turn.radians);
        entity->update();
        EXPECT_EQ(entity->x, 300);
        EXPECT_EQ(entity->y, 250);
        EXPECT_DOUBLE_EQ(entity->rotation, turn.radians);
        EXPECT_EQ(entity->sprite->x(), 300);
        EXPECT_EQ(entity->sprite->y(), 250);
        EXPECT_NEAR(entity->sprite->rotation(), turn.degrees, 1e-9);
    }
}

// After destroy, init builds at the x, y and rotation the last update left on the entity. Here
// that is (200, 150) turned 0.5. It asks for shapes and colour again.
TEST_F(EntityTest, DestroyThenInitBuildsAfreshAtThePoseOfTheLastUpdate) {
    auto entity = probe();
    entity->init();
    const auto oldBody = entity->body;
    const auto oldSprite = entity->sprite;
    entity->body->setPosition(nape::Vec2(200, 150));
    entity->body->setRotation(0.5);
    entity->update();
    entity->destroy();
    entity->fill = 0x00FF00;
    entity->init();
    EXPECT_NE(entity->body, oldBody);
    EXPECT_NE(entity->sprite, oldSprite);
    EXPECT_EQ(entity->shapeCalls, 2);
    EXPECT_EQ(entity->drawColor, 0x00FF00u);
    EXPECT_TRUE(near(entity->body->position(), {200, 150}));
    EXPECT_DOUBLE_EQ(entity->body->rotation(), 0.5);
}

TEST_F(EntityTest, RebuildKeepsLinearVelocityAndDropsSpin) {
    auto entity = probe();
    entity->init();
    entity->body->setVelocity(nape::Vec2(33.5, -12.25));
    entity->body->setAngularVel(4);
    // One 20 ms step, with two velocity and two position iterations, moves and turns the body.
    // That gives rebuild both motion to carry and spin to drop.
    Main::space->step(0.02, 2, 2);
    entity->update();
    const nape::Vec2 velocity = entity->body->velocity();
    const nape::Vec2 where = entity->body->position();
    entity->rebuild();
    EXPECT_TRUE(entity->active);
    EXPECT_TRUE(inSpace(entity->body));
    // Exact comparison: rebuild carries the same velocity numbers across, while angular velocity
    // starts again at zero.
    EXPECT_EQ(entity->body->velocity().x, velocity.x);
    EXPECT_EQ(entity->body->velocity().y, velocity.y);
    EXPECT_EQ(entity->body->angularVel(), 0);
    // Only near, not equal: the new body stands at the entity's last pose, which matches the old
    // body's place only closely.
    EXPECT_TRUE(near(entity->body->position(), where));
    EXPECT_EQ(entity->sprite->x(), where.x) << "rebuild ends with an update";
}

TEST_F(EntityTest, RebuildOfAnInactiveEntityBringsItBack) {
    auto entity = probe();
    entity->init();
    entity->update();
    entity->destroy();
    entity->body->setVelocity(nape::Vec2(-7, 3));  // the out-of-world body still takes a velocity
    // On an inactive entity rebuild enters a new body as init would. It takes its velocity from
    // the body being replaced.
    entity->rebuild();
    EXPECT_TRUE(entity->active);
    EXPECT_TRUE(inSpace(entity->body));
    EXPECT_EQ(entity->body->velocity().x, -7);
    EXPECT_EQ(entity->body->velocity().y, 3);
}

TEST_F(EntityTest, AnEntityWithoutShapesGetsAnEmptyBodyAndSprite) {
    auto entity = probe();
    entity->withShapes = false;
    entity->init();
    EXPECT_TRUE(entity->active);
    EXPECT_EQ(entity->body->shapes().length(), 0u);
    EXPECT_TRUE(inSpace(entity->body));
    Main::space->step(0.02, 2, 2);  // a dynamic body without shapes still steps
    entity->update();
    const nme::Image picture = nme::renderStage(*Main::stage, 800, 600);
    // Nothing is drawn at the probe's place: the pixel has the same 0xFFFFFF that the empty-pixel
    // checks of the shapes test expect.
    EXPECT_EQ(picture.pixel(100, 100), 0xFFFFFFu);
}

// Each init inserts its sprite at index 0, so the second, built later, lies beneath the first.
TEST_F(EntityTest, EveryInitPutsItsSpriteBeneathAllOthers) {
    auto first = probe();
    auto second = probe();
    first->init();
    second->init();
    EXPECT_EQ(Main::stage->getChildIndex(second->sprite.get()), 0);
    EXPECT_EQ(Main::stage->getChildIndex(first->sprite.get()), 1);
    // rebuild enters a new sprite in the same way, so first returns to the bottom.
    first->rebuild();
    EXPECT_EQ(Main::stage->getChildIndex(first->sprite.get()), 0);
}

TEST_F(EntityTest, ShapesAreDrawnInBodyCoordinatesAndTurnWithTheBody) {
    // A 20 x 10 box at the origin and a circle of radius 4 centred 15 to the right.
    auto entity = probe({400, 300}, nape::BodyType::STATIC);
    entity->init();
    entity->update();
    // Upright, the box covers x 390 to 410 and y 295 to 305, and the circle spans x 411 to 419
    // along y 300. So (400, 315) lies outside both.
    nme::Image upright = nme::renderStage(*Main::stage, 800, 600);
    upright.writePng(outputPath("entity-upright.png"));
    EXPECT_EQ(upright.pixel(400, 300), 0x0000FFu);  // box
    EXPECT_EQ(upright.pixel(415, 300), 0x0000FFu);  // circle, offset from the origin
    EXPECT_EQ(upright.pixel(400, 315), 0xFFFFFFu);

    // With y pointing down, π/2 maps local (15, 0) to (0, 15), so the circle moves to (400, 315).
    // The box, now 10 wide and 20 tall, leaves (415, 300) empty.
    entity->body->setRotation(std::numbers::pi / 2);  // quarter turn clockwise on screen
    entity->update();
    nme::Image turned = nme::renderStage(*Main::stage, 800, 600);
    turned.writePng(outputPath("entity-turned.png"));
    EXPECT_EQ(turned.pixel(400, 315), 0x0000FFu);
    EXPECT_EQ(turned.pixel(415, 300), 0xFFFFFFu);
}

}  // namespace quillowan::testing
