/*
 * Tests one Level on its own: what Level::start(1) sets up, the collision filters, releasing
 * kittens by click, destroy, replay, each layout's entrance, the exit zone and the drawn layouts.
 * The fixture restarts level 1 after PlayTest's setup, so each test begins before the first tick.
 * touches reads only the interactions found in the world's last step, so each check follows a
 * Main::space->step.
 */
#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "ShownAt.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"
#include "levels/Exit.h"
#include "levels/Layouts.h"

namespace quillowan::testing {

using levels::Level;

namespace {

// Whether the world's last step found a and b in an interaction of the type.
bool touches(const std::shared_ptr<nape::Body>& a, const std::shared_ptr<nape::Body>& b,
             nape::InteractionType type) {
    const auto bodies = a->interactingBodies(type, 1);
    return std::find(bodies.begin(), bodies.end(), b) != bodies.end();
}

}  // namespace

class LevelTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        Level::start(1);  // the same level afresh, before any tick
        // The fixture's pointer is refreshed so that it names the restarted current level.
        level = Level::current;
    }
};

TEST_F(LevelTest, InitQueuesFiveFreshKittensAtTheEntrance) {
    EXPECT_EQ(level->spawnKittens->length(), 5);
    for (const auto& kitten : *level->spawnKittens) {
        // Each queued kitten has 13 genes, all zero.
        EXPECT_EQ(kitten->genes, std::vector<int>(13, 0));
        EXPECT_EQ(kitten->x, 100);
        EXPECT_EQ(kitten->y, 320);
        EXPECT_EQ(kitten->filter, level->kittenFilter);
        // Queued kittens are not initialised yet: they are inactive and have no body in the world.
        EXPECT_FALSE(kitten->active);
        EXPECT_EQ(kitten->body, nullptr);
    }
    EXPECT_TRUE(level->aliveKittens->isEmpty());
    EXPECT_TRUE(level->savedKittens->isEmpty());
    EXPECT_TRUE(level->deadKittens->isEmpty());
    // The clock holds 3000 ticks, at 50 ticks per shown second.
    EXPECT_EQ(level->timeLeft, 3000);
    EXPECT_EQ(level->endTimer, 100);
    EXPECT_TRUE(inSpace(level->body));
    EXPECT_TRUE(inSpace(level->exitEnt->body));
    EXPECT_TRUE(level->body->cbTypes().has(Main::collide));
}

// The level's two filters in the world: kittens' main bodies collide with
// each other and with the level, the exit collides with nothing and senses
// a kitten's main body only.
TEST_F(LevelTest, TheFiltersDecideWhatCollidesAndWhatSensesTheExit) {
    // Init puts the kitten's bodies into the world at the given point, so the following step can
    // find them interacting.
    const auto kittenAt = [&](double x, double y) {
        const auto kitten = level->createKitten();
        kitten->x = x;
        kitten->y = y;
        kitten->init();
        return kitten->body;
    };
    const auto drop = freeBodyAt({645, 480});
    const auto exit = level->exitEnt->body;
    const struct {
        const char* name;
        std::shared_ptr<nape::Body> a, b;
        bool collide, sense;
    } cases[] = {
        {"two kittens' main bodies", kittenAt(300, 300), kittenAt(306, 303), true, false},
        // The floor's top is at y = 500; the box is 12 high.
        {"a kitten's main body and the floor", kittenAt(200, 497), level->body, true, false},
        {"a kitten's main body and the exit", kittenAt(650, 470), exit, false, true},
        {"a free drop and the exit", drop, exit, false, false},
    };
    // A single step of 0.02 s is enough for the world to record each pair's collision or sensor
    // interaction.
    Main::space->step(0.02, 2, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(touches(c.a, c.b, nape::InteractionType::COLLISION), c.collide);
        EXPECT_EQ(touches(c.a, c.b, nape::InteractionType::SENSOR), c.sense);
    }
}

TEST_F(LevelTest, AClickOnTheMarkerOrTheWaitingCountReleasesOneKitten) {
    // (80, 320) is on the red marker only; (110, 320) on the waiting count above it.
    const struct { double x, y; } clicks[] = {{80, 320}, {110, 320}};
    int released = 0;
    for (const auto& at : clicks) {
        // Any value other than 100 shows that the click restarts the countdown.
        level->spawnTimer = 37;
        clickAt(at.x, at.y);
        ++released;
        EXPECT_EQ(level->aliveKittens->length(), released);
        EXPECT_EQ(level->spawnKittens->length(), 5 - released);
        EXPECT_EQ(level->spawnTimer, 100);
        // The newest released kitten is the last one in the walking list.
        const auto kitten = *std::prev(level->aliveKittens->end());
        EXPECT_TRUE(kitten->active);
        EXPECT_TRUE(inSpace(kitten->body));
    }
    clickAt(400, 200);  // open air: nothing
    EXPECT_EQ(level->aliveKittens->length(), 2);

    while (!level->spawnKittens->isEmpty()) level->spawnKitten();
    level->spawnTimer = 5;
    clickAt(80, 320);
    EXPECT_EQ(level->aliveKittens->length(), 5);
    EXPECT_EQ(level->spawnTimer, 100) << "an empty queue only restarts the countdown";
}

// A click where the window shows the marker releases a kitten, in windows
// scaled, letterboxed, both or neither.
TEST_F(LevelTest, AClickWhereTheWindowShowsTheMarkerReleasesOneKitten) {
    // The window sizes are wider than the stage, exactly the stage, taller than it, and smaller in
    // both directions, which covers scaling and letterboxing.
    for (auto [width, height] :
         {std::pair{1400, 900}, std::pair{800, 600}, std::pair{600, 1000}, std::pair{240, 100}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Level::start(1);
        level = Level::current;
        const nme::Image picture = nme::renderStage(*Main::stage, width, height);
        // The marker is found by its red colour in window pixels, and stagePoint maps that point
        // back to stage coordinates, so the click lands where the player sees the marker.
        const auto marker = shownAt(picture, 0xFF0000);
        ASSERT_TRUE(marker.has_value());
        const auto at = Main::stage->stagePoint(marker->x, marker->y, width, height);
        clickAt(at.x, at.y);
        EXPECT_EQ(level->aliveKittens->length(), 1);
        EXPECT_EQ(level->spawnKittens->length(), 4);
    }
}

TEST_F(LevelTest, DestroyTakesTheLevelOutAndKeepsItsLists) {
    level->spawnKitten();
    level->spawnKitten();
    // A snapshot keeps the walking kittens reachable, so their state can be checked after destroy.
    const auto walking = level->aliveKittens->snapshot();
    const auto body = level->body;
    const auto exitBody = level->exitEnt->body;
    const int before = Main::stage->numChildren();
    ASSERT_EQ(level->levelLabel->stage(), Main::stage.get());
    level->destroy();
    // Destroy empties neither list: the 2 walking kittens and the 3 still queued remain.
    EXPECT_EQ(level->aliveKittens->length(), 2);
    EXPECT_EQ(level->spawnKittens->length(), 3);
    EXPECT_FALSE(inSpace(body));
    EXPECT_FALSE(inSpace(exitBody));
    for (const auto& kitten : walking) EXPECT_FALSE(kitten->active);
    // The level, the exit and every body of both kittens have left the world.
    EXPECT_TRUE(Main::space->bodies().empty());
    // Level, exit, and body, head and four legs of two kittens.
    EXPECT_EQ(Main::stage->numChildren(), before - 2 - 2 * 6);
    EXPECT_FALSE(Main::stage->contains(level->sprite.get()));
    for (const auto& label : {level->kittensLeftLabel, level->kittensSavedLabel, level->levelLabel,
                              level->timeLeftLabel}) {
        EXPECT_EQ(label->stage(), nullptr) << "the labels leave with the level";
    }
    level->destroy();  // a second tear-down finds nothing left to take out
    // The count is still 14 below the start: 2 for the level and exit plus 12 for the kittens.
    EXPECT_EQ(Main::stage->numChildren(), before - 14);
}

TEST_F(LevelTest, AReplayedLevelBuildsAfreshButKeepsItsSpawnCountdown) {
    const auto oldBody = level->body;
    const auto oldExit = level->exitEnt;
    const auto oldQueue = level->spawnKittens;
    level->spawnTimer = 37;
    Level::start(1);
    // Start reuses the same Level object from the table instead of making a new one.
    EXPECT_EQ(Level::current, level);
    EXPECT_NE(level->body, oldBody);
    EXPECT_NE(level->exitEnt, oldExit);
    EXPECT_NE(level->spawnKittens, oldQueue);
    EXPECT_EQ(level->spawnKittens->length(), 5);
    // The spawn countdown is carried over, unlike the body, the exit and the queue.
    EXPECT_EQ(level->spawnTimer, 37);
    EXPECT_EQ(level->levelLabel->text(), "The walking gene");
    EXPECT_EQ(Main::space->bodies().size(), 2u) << "only the new level and its exit";
}

TEST_F(LevelTest, EachLayoutKeepsItsOwnEntrance) {
    const struct {
        std::shared_ptr<Level> level;
        double x, y;
    } cases[] = {
        {Level::make<levels::Level1>(), 100, 320}, {Level::make<levels::Level2>(), 100, 320},
        {Level::make<levels::Level3>(), 100, 220}, {Level::make<levels::Level4>(), 100, 220},
        {Level::make<Level>(), 100, 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.level->entrancePos.x, c.x);
        EXPECT_EQ(c.level->entrancePos.y, c.y);
        // A new level's spawn countdown is 0, so its first tick can release a kitten at once.
        EXPECT_EQ(c.level->spawnTimer, 0);
        EXPECT_EQ(c.level->endTimer, 100);
        EXPECT_EQ(c.level->createKitten()->y, c.y);
    }
    // A plain level takes its name from levelNum, so levelNum 3 gives "Level3".
    Level::levelNum = 3;
    EXPECT_EQ(Level::make<Level>()->name(), "Level3");
}

TEST_F(LevelTest, TheExitCoversItsZoneAndOnlyAKittensMainBodySensesIt) {
    const auto exit = level->exitEnt;  // at (650, 470)
    EXPECT_EQ(exit->x, 650);
    EXPECT_EQ(exit->y, 470);
    EXPECT_EQ(exit->sprite->x(), 650) << "the exit is placed when it is built";
    // The zone's local vertices are offset by the exit's position: 15 on either side of x, from 25
    // above y to 35 below it, giving 635 to 665 and 445 to 505.
    const auto& zone = static_cast<const nape::Polygon&>(*exit->body->shapes().at(0));
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const auto& v : zone.localVerts()) {
        left = std::min(left, exit->x + v.x);
        right = std::max(right, exit->x + v.x);
        top = std::min(top, exit->y + v.y);
        bottom = std::max(bottom, exit->y + v.y);
    }
    EXPECT_EQ(left, 635);
    EXPECT_EQ(right, 665);
    EXPECT_EQ(top, 445);
    EXPECT_EQ(bottom, 505);

    const auto sensesExit = [&](const std::shared_ptr<nape::Body>& body) {
        return touches(body, exit->body, nape::InteractionType::SENSOR);
    };
    // A kitten wholly in the zone, moving right through it: its main body
    // senses the exit, its legs and head do not.
    const auto inside = level->createKitten();
    inside->x = 650;
    inside->y = 470;
    inside->init();
    inside->body->setVelocity(nape::Vec2(60, 0));
    Main::space->step(0.02, 2, 2);
    EXPECT_TRUE(sensesExit(inside->body));
    for (const auto& leg : inside->legs) EXPECT_FALSE(sensesExit(leg->body));
    EXPECT_FALSE(sensesExit(inside->head->body));
    // The sensor does not stop the main body; its speed stays above 40 out of 60.
    EXPECT_GT(inside->body->velocity().x, 40) << "the main body passes into the zone";

    // A free body crossing the zone keeps its speed: nothing bounces off it.
    const auto drop = freeBodyAt({640, 460}, {60, 0});
    for (int i = 0; i < 10; ++i) Main::space->step(0.02, 2, 2);
    // Ten steps of 0.02 s make 0.2 s, so drag leaves 60 × 0.985^0.2, about 59.82.
    EXPECT_NEAR(drop->velocity().x, 60 * std::pow(0.985, 0.2), 0.01) << "only the world drag";
    // Starting at 640 and moving about 12 pixels in 0.2 s, the drop reaches about 652, past the
    // zone's centre.
    EXPECT_GT(drop->position().x, 651);
}

// The first picture of each layout: black walls, roof and floors, the green
// exit, the red entrance marker and white open air.
TEST_F(LevelTest, EachLayoutIsDrawnAsItStands) {
    const struct {
        int n;
        std::vector<std::pair<int, int>> black;
        std::pair<int, int> green, red;
        std::vector<std::pair<int, int>> white;
    } cases[] = {
        {1,
         {{25, 300}, {775, 300}, {600, 25}, {400, 550}},
         {650, 470},
         {80, 320},
         {{400, 200}, {300, 490}}},
        {2, {{200, 550}, {600, 490}, {375, 480}}, {650, 440}, {80, 320}, {{200, 490}, {600, 460}}},
        {3,
         {{100, 510}, {210, 460}, {700, 340}, {460, 330}},
         {650, 300},
         {80, 220},
         {{300, 390}, {460, 320}}},
        {4,
         {{100, 450}, {300, 575}, {600, 450}, {225, 500}, {375, 500}},
         {650, 400},
         {80, 220},
         {{300, 500}, {300, 430}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Level" + std::to_string(c.n));
        Level::start(c.n);
        nme::Image picture = nme::renderStage(*Main::stage, 800, 600);
        // Each layout's picture is written out, so a failing pixel can be inspected.
        picture.writePng(outputPath("layout-" + std::to_string(c.n) + ".png"));
        for (const auto& [x, y] : c.black)
            EXPECT_EQ(picture.pixel(x, y), 0x000000u) << x << "," << y;
        EXPECT_EQ(picture.pixel(c.green.first, c.green.second), 0x00FF00u);
        EXPECT_EQ(picture.pixel(c.red.first, c.red.second), 0xFF0000u);
        // The white points are open air, including spots just above floors and steps.
        for (const auto& [x, y] : c.white)
            EXPECT_EQ(picture.pixel(x, y), 0xFFFFFFu) << x << "," << y;
    }
}

}  // namespace quillowan::testing
