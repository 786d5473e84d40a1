/*
 * Checks how a kitten is built from its genes in a bare world: body size, leg count and placement,
 * colour, masses and the head's shapes. The kitten's compound holds the main body, then the legs,
 * then the head, with three joints per leg and one weld. Parts of one kitten must not collide with
 * each other, while parts of two kittens must. Destroy must take every body, joint and sprite out
 * and be able to run twice. Rebuild must swap in a new build where the old one stood.
 */
#include <set>
#include <utility>

#include "GameFixture.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"

namespace quillowan::testing {

using KittenBuildTest = WorldTest;

TEST_F(KittenBuildTest, SizeAndLegsFollowTheGenes) {
    // Width is 20 × (1 + 0.25 × bodyWidth) and height is 12 × (1 + 0.25 × bodyHeight), so gene 3
    // gives 35 × 21. The first two legs stand at +width/2 and the last two at -(width/2 - 2),
    // which is 10 and -8 at width 20. Each legLoss step drops the last leg in the list.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> genes;
        double width, height;
        std::vector<double> legOffsets;  // x of each leg from the kitten's x, in order
    } cases[] = {
        {"all genes 0", {}, 20, 12, {10, 10, -8, -8}},
        {"legLoss 1", {{Kitten::legLoss, 1}}, 20, 12, {10, 10, -8}},
        {"legLoss 2", {{Kitten::legLoss, 2}}, 20, 12, {10, 10}},
        {"legLoss 3", {{Kitten::legLoss, 3}}, 20, 12, {10}},
        {"bodyHeight 3, bodyWidth 3",
         {{Kitten::bodyHeight, 3}, {Kitten::bodyWidth, 3}},
         35,
         21,
         {17.5, 17.5, -15.5, -15.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kitten = kittenAt(300, 200, c.genes);
        EXPECT_DOUBLE_EQ(kitten->width, c.width);
        EXPECT_DOUBLE_EQ(kitten->height, c.height);
        const auto& box = static_cast<const nape::Polygon&>(*kitten->body->shapes().at(0));
        // The main body is a box centred on the kitten, with vertex 0 at its top left and vertex 2
        // at its bottom right.
        EXPECT_TRUE(near(box.localVerts()[0], {-c.width / 2, -c.height / 2}));
        EXPECT_TRUE(near(box.localVerts()[2], {c.width / 2, c.height / 2}));
        ASSERT_EQ(kitten->legs.size(), c.legOffsets.size());
        for (std::size_t i = 0; i < kitten->legs.size(); ++i) {
            // Legs hang at the kitten's y plus its height, which is 212 for the default height of
            // 12.
            EXPECT_TRUE(
                near(kitten->legs[i]->body->position(), {300 + c.legOffsets[i], 200 + c.height}))
                << "leg " << i;
            ASSERT_NE(kitten->legs[i]->motor, nullptr);
        }
        EXPECT_TRUE(near(kitten->head->body->position(), {300, 200}));
        // In every case the head sits on the kitten's centre with radius 6.
        EXPECT_EQ(kitten->head->r, 6);
        // Main body, legs and head in that order; three joints per leg and the weld.
        EXPECT_EQ(kitten->compound->bodies().length(), c.legOffsets.size() + 2);
        EXPECT_EQ(kitten->compound->bodies().at(0), kitten->body);
        EXPECT_EQ(kitten->compound->bodies().at(c.legOffsets.size() + 1), kitten->head->body);
        // Four legs give 6 bodies and 13 constraints; one leg gives 3 bodies and 4 constraints.
        EXPECT_EQ(kitten->compound->constraints().length(), 3 * c.legOffsets.size() + 1);
        kitten->destroy();
    }
}

TEST_F(KittenBuildTest, ColourComesFromTheRedGreenAndBlueGenes) {
    const struct {
        int red, green, blue;
        std::uint32_t color;
    } cases[] = {
        {0, 0, 0, 0x202020},
        {3, 0, 1, 0xB02050},
        {3, 3, 3, 0xB0B0B0},
        {1, 2, 0, 0x508020},
    };
    for (const auto& c : cases) {
        // Each channel follows its gene as 0x20 + 0x30 × g: 0 gives 0x20, 1 gives 0x50, 2 gives
        // 0x80 and 3 gives 0xB0. The body, the head and every leg share this colour.
        const auto kitten = kittenAt(
            300, 200, {{Kitten::red, c.red}, {Kitten::green, c.green}, {Kitten::blue, c.blue}});
        EXPECT_EQ(kitten->drawColor, c.color);
        EXPECT_EQ(kitten->head->drawColor, c.color);
        for (const auto& leg : kitten->legs) EXPECT_EQ(leg->drawColor, c.color);
        kitten->destroy();
    }
}

TEST_F(KittenBuildTest, BodyAndLegsTakeTheDensityGeneTheHeadStaysLight) {
    for (int gene = 0; gene <= 3; ++gene) {
        const auto kitten = kittenAt(300, 200, {{Kitten::density, gene}});
        // The 20 × 12 body's mass is its area times (density gene + 1), over 1000: 0.24 at gene 0
        // and 0.96 at gene 3.
        EXPECT_NEAR(kitten->body->mass(), 20 * 12 * (gene + 1) / 1000.0, 1e-9);
        // Each leg is a 2 x 9 box.
        for (const auto& leg : kitten->legs) {
            EXPECT_NEAR(leg->body->mass(), 2 * 9 * (gene + 1) / 1000.0, 1e-9);
        }
        // Every head shape keeps density 0.01 and elasticity 0.1, whatever the gene.
        for (const auto& shape : kitten->head->body->shapes()) {
            EXPECT_EQ(shape->material()->density, 0.01);
            EXPECT_EQ(shape->material()->elasticity, 0.1);
        }
        kitten->destroy();
    }
}

TEST_F(KittenBuildTest, OwnPartsNeverCollideWhileTwoKittensPartsDo) {
    // Tag every part so that a listener sees every pair that collides.
    const auto tag = std::make_shared<nape::CbType>();
    std::set<std::pair<const nape::Body*, const nape::Body*>> touching;
    Main::space->listeners().add(std::make_shared<nape::InteractionListener>(
        nape::CbEvent::ONGOING, nape::InteractionType::COLLISION, tag, tag,
        [&](nape::InteractionCallback& callback) {
            for (const auto& arbiter : callback.arbiters) {
                touching.insert({arbiter.shape1->body().get(), arbiter.shape2->body().get()});
            }
        }));
    const auto first = kittenAt(300, 200);
    // Five across and four down from the first kitten, so the two kittens' parts overlap from the
    // start.
    const auto second = kittenAt(305, 204);
    // Finds which of the two kittens owns a body, or null if neither does.
    const auto owner = [&](const nape::Body* body) -> const Kitten* {
        for (const auto& kitten : {first, second}) {
            for (const auto& part : kitten->compound->bodies()) {
                if (part.get() == body) return kitten.get();
            }
        }
        return nullptr;
    };
    for (const auto& kitten : {first, second}) {
        for (const auto& part : kitten->compound->bodies()) part->cbTypes().add(tag);
    }
    for (int i = 0; i < 5; ++i) Main::space->step(0.02, 2, 2);
    int between = 0;
    for (const auto& [a, b] : touching) {
        // Every recorded pair must come from two different kittens, and at least one such pair
        // must be seen.
        EXPECT_NE(owner(a), owner(b)) << "parts of one kitten collided";
        ++between;
    }
    EXPECT_GT(between, 0) << "two overlapping kittens never touched";
}

TEST_F(KittenBuildTest, TheHeadHasTwoEarsAndAFace) {
    const auto kitten = kittenAt(300, 200);
    const auto& shapes = kitten->head->body->shapes();
    ASSERT_EQ(shapes.length(), 3u);
    const std::vector<nape::Vec2> ears[] = {
        {{1.02, -5.91}, {-2.50, -5.46}, {-3.49, -10.22}},
        {{-0.18, -6.00}, {-3.53, -4.85}, {-5.45, -9.32}},
    };
    for (int e = 0; e < 2; ++e) {
        ASSERT_TRUE(shapes.at(e)->isPolygon());
        const auto& verts = static_cast<const nape::Polygon&>(*shapes.at(e)).localVerts();
        ASSERT_EQ(verts.size(), 3u);
        for (int v = 0; v < 3; ++v) {
            EXPECT_TRUE(near(verts[v], ears[e][v], 0.006)) << "ear " << e + 1 << " vertex " << v;
        }
    }
    ASSERT_TRUE(shapes.at(2)->isCircle());
    EXPECT_EQ(static_cast<const nape::Circle&>(*shapes.at(2)).radius(), 6);
    EXPECT_TRUE(near(shapes.at(2)->localCOM(), {0, 0}));
}

TEST_F(KittenBuildTest, DestroyTakesTheWholeKittenOutAndIsHarmlessTwice) {
    // Never initialised, so it has no bodies or sprites; destroy must still mark it inactive.
    auto waiting = std::make_shared<Kitten>(100, 100, kittenFilter);
    waiting->destroy();
    EXPECT_FALSE(waiting->active);

    const int before = Main::stage->numChildren();
    const auto kitten = kittenAt(300, 200);
    // Initialising a four-legged kitten adds six sprites to the stage.
    EXPECT_EQ(Main::stage->numChildren(), before + 6);
    kitten->destroy();
    EXPECT_FALSE(kitten->active);
    // The world held only this kitten, so destroy must leave it with no bodies or constraints.
    EXPECT_TRUE(Main::space->bodies().empty());
    EXPECT_TRUE(Main::space->constraints().empty());
    EXPECT_EQ(Main::stage->numChildren(), before);
    // The compound itself is emptied, not just removed from the space.
    EXPECT_EQ(kitten->compound->bodies().length(), 0u);
    EXPECT_FALSE(kitten->head->active);
    for (const auto& leg : kitten->legs) EXPECT_FALSE(leg->active);
    kitten->destroy();
    EXPECT_FALSE(kitten->active);
}

TEST_F(KittenBuildTest, RebuildFollowsChangedGenesWhereTheKittenStood) {
    const auto kitten = kittenAt(300, 200);
    // A few steps first, so the kitten has fallen and is moving; the rebuild must carry that
    // motion over.
    for (int i = 0; i < 3; ++i) Main::space->step(0.02, 2, 2);
    kitten->update();
    const auto oldLegs = kitten->legs;
    const auto oldHead = kitten->head;
    const nape::Vec2 where = kitten->body->position();
    const nape::Vec2 velocity = kitten->body->velocity();
    kitten->genes[Kitten::legLoss] = 2;
    kitten->genes[Kitten::bodyWidth] = 2;
    kitten->rebuild();
    // Position is checked within a tolerance, and velocity exactly.
    EXPECT_TRUE(near(kitten->body->position(), where));
    EXPECT_EQ(kitten->body->velocity().x, velocity.x);
    EXPECT_EQ(kitten->body->velocity().y, velocity.y);
    EXPECT_EQ(kitten->legs.size(), 2u);
    // bodyWidth 2 gives 20 × 1.5 = 30.
    EXPECT_DOUBLE_EQ(kitten->width, 30);
    EXPECT_FALSE(oldHead->active);
    for (const auto& leg : oldLegs) {
        EXPECT_FALSE(leg->active);
        EXPECT_FALSE(Main::stage->contains(leg->sprite.get()));
    }
    // Main body, two legs, head; and nothing of the old build left in the world.
    EXPECT_EQ(Main::space->bodies().size(), 4u);
}

}  // namespace quillowan::testing
