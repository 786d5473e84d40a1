/*
 * Tests the loss screen and the victory level as levels, driven through Level::start, Level::set
 * and Main::update on the PlayTest fixture. A loss shows its message, or "Lost." when it has none,
 * and has no bodies, kittens or level label. It stays current through 199 updates, and the 200th
 * starts the first level afresh. The victory level, started as level 5, keeps its clock full,
 * sends out a kitten every ten ticks, and puts kittens that leave sideways back at the entrance.
 */
#include <optional>
#include <string>

#include "GameFixture.h"
#include "levels/Exit.h"
#include "levels/Loss.h"
#include "levels/Win.h"

namespace quillowan::testing {

using levels::Level;
using levels::Loss;
using levels::Win;

namespace {

// True only when the label exists and its parent is the stage itself, so a null label counts as
// off the stage.
bool onStage(const std::shared_ptr<nme::TextField>& label) {
    return label && label->parent() == Main::stage.get();
}

}  // namespace

class ScreensTest : public PlayTest {
  protected:
    // Level 5 is the victory level; the cast gives null if the current level is not a Win.
    std::shared_ptr<Win> startWin() {
        Level::start(5);
        return std::dynamic_pointer_cast<Win>(Level::current);
    }
};

TEST_F(ScreensTest, ALossShowsItsMessageAndHasNothingOfALevel) {
    const struct {
        std::optional<std::string> message;
        std::string shown;
    } cases[] = {
        {std::nullopt, "Lost."},
        {"Extinction. You killed them all.", "Extinction. You killed them all."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const auto loss = Level::make<Loss>(c.message);
        Level::set(loss);
        // Where and how it is drawn: LabelDrawingTest and MainTest.
        EXPECT_EQ(loss->lossLabel->text(), c.shown);
        // The label must be the stage's last child, drawn above everything else.
        EXPECT_EQ(Main::stage->getChildAt(Main::stage->numChildren() - 1), loss->lossLabel);
        EXPECT_FALSE(loss->active);
        EXPECT_EQ(loss->body, nullptr);
        EXPECT_EQ(loss->exitEnt, nullptr);
        EXPECT_EQ(loss->aliveKittens, nullptr);
        EXPECT_EQ(loss->spawnKittens, nullptr);
        EXPECT_EQ(loss->levelLabel, nullptr);
        EXPECT_EQ(loss->name(), "");
    }
}

TEST_F(ScreensTest, ALossStaysFor200TicksThenTheFirstLevelStartsAfresh) {
    // A bred second level ends in a loss: none of its kittens carries over.
    Level::start(2);
    // Set explicitly so the later reset to 1 can be seen.
    Level::levelNum = 2;
    for (int i = 0; i < 2; ++i) {
        const auto kitten = Level::current->createKitten();
        // Genes of 3 set these bred kittens apart from fresh ones, whose genes are all 0 at the
        // end.
        kitten->genes.assign(Kitten::numGenes, 3);
        Level::current->savedKittens->add(kitten);
    }
    // Only the game holds the loss screen, as when the level rules put it up.
    Level::set(Level::make<Loss>(std::string("Extinction. You killed them all.")));
    // A weak pointer keeps no hold on the loss, so its expiry later shows that nothing else does.
    std::weak_ptr<Loss> loss = std::dynamic_pointer_cast<Loss>(Level::current);
    const auto label = loss.lock()->lossLabel;
    // After 199 updates the loss must still be current; the 200th update ends it.
    for (int tick = 0; tick < 199; ++tick) Main::update();
    ASSERT_EQ(Level::current, loss.lock());
    EXPECT_TRUE(onStage(label));
    // The level rules never ran on it.
    EXPECT_EQ(loss.lock()->timeLeft, 0);
    EXPECT_EQ(loss.lock()->spawnTimer, 0);
    EXPECT_EQ(loss.lock()->endTimer, 100);

    Main::update();
    EXPECT_EQ(Level::current, Level::levels[0]);
    EXPECT_EQ(Level::levelNum, 1);
    EXPECT_FALSE(onStage(label));
    EXPECT_TRUE(loss.expired()) << "nothing keeps a finished loss screen";
    ASSERT_EQ(Level::current->spawnKittens->length(), 5);
    for (const auto& kitten : *Level::current->spawnKittens)
        EXPECT_EQ(kitten->genes, std::vector<int>(Kitten::numGenes, 0));
}

TEST_F(ScreensTest, DestroyingALossTakesOffItsLabelAndTheBloodOnly) {
    const auto loss = Level::make<Loss>(std::nullopt);
    Level::set(loss);
    const auto drop = std::make_shared<Blood>(nape::Vec2(300, 300));
    drop->init();
    const auto bodies = Main::space->bodies().size();
    const int children = Main::stage->numChildren();
    loss->destroy();
    EXPECT_FALSE(onStage(loss->lossLabel));
    EXPECT_FALSE(drop->active);
    // Exactly one body goes, the drop's, and two stage children go: the loss label and the drop.
    EXPECT_EQ(Main::space->bodies().size(), bodies - 1);
    EXPECT_EQ(Main::stage->numChildren(), children - 2);
}

TEST_F(ScreensTest, TheVictoryLevelPutsBackKittensThatLeaveTheStageSideways) {
    const auto win = startWin();
    const struct {
        double x;
        bool putBack;
    } cases[] = {{801, true}, {800, false}, {-1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        win->spawnKitten();
        // The kitten just spawned is the last one in aliveKittens.
        const auto kitten = *std::prev(win->aliveKittens->end());
        for (const auto& part : kitten->compound->bodies()) {
            part->setPosition(nape::Vec2(c.x, 300));
            part->setVelocity(nape::Vec2(30, -20));
        }
        kitten->x = c.x;
        win->update();
        for (const auto& part : kitten->compound->bodies()) {
            if (c.putBack) {
                EXPECT_TRUE(near(part->position(), nape::Vec2(400, 100)));
                EXPECT_TRUE(near(part->velocity(), nape::Vec2(0, 0)));
            } else {
                EXPECT_TRUE(near(part->position(), nape::Vec2(c.x, 300)));
                EXPECT_TRUE(near(part->velocity(), nape::Vec2(30, -20)));
            }
        }
    }
}

TEST_F(ScreensTest, TheVictoryClockNeverRunsOutAndAKittenComesEveryTenTicks) {
    const auto win = startWin();
    // A spawn timer of 57 does not shift the spawns: the count still follows tick / 10, so 45
    // ticks give 4 kittens.
    win->spawnTimer = 57;  // as a click on the marker would leave it
    for (int tick = 1; tick <= 45; ++tick) {
        SCOPED_TRACE(tick);
        // Zeroed on every tick, the clock reads 2999 after the update and its label shows 59, so
        // it is refilled instead of running out.
        win->timeLeft = 0;
        Main::update();
        ASSERT_EQ(win->timeLeft, 2999);
        ASSERT_EQ(win->timeLeftLabel->text(), "59");
        // Out on ticks 10, 20, 30, 40 and 50; none killed by the clock.
        ASSERT_EQ(win->aliveKittens->length(), tick / 10);
    }
}

TEST_F(ScreensTest, TheVictoryLevelStandsApartAndShowsTheTwoLineText) {
    const auto win = startWin();
    EXPECT_EQ(win->name(), "");
    EXPECT_EQ(win->levelLabel->text(), "");
    // The exit is parked at (1000, 1000), beyond the stage edges tested above.
    EXPECT_TRUE(near(win->exitEnt->body->position(), nape::Vec2(1000, 1000)));
    EXPECT_TRUE(near(win->entrancePos, nape::Vec2(400, 100)));
    for (const auto& kitten : *win->spawnKittens)
        EXPECT_TRUE(near(nape::Vec2(kitten->x, kitten->y), nape::Vec2(400, 100)));

    // Where and how it is drawn: LabelDrawingTest and MainTest.
    const auto& label = *win->winLabel;
    EXPECT_EQ(label.text(),
              std::string("Victory!") + '\n' + "Cats have become the dominant species.");
    // "Victory!" (8) plus the newline (1) plus the 38-character second line gives 47.
    EXPECT_EQ(label.text().size(), 47u);
    EXPECT_EQ(Main::stage->getChildAt(Main::stage->numChildren() - 1), win->winLabel);

    // Starting another level must take the victory label off the stage.
    Level::start(1);
    EXPECT_FALSE(onStage(win->winLabel));
}

}  // namespace quillowan::testing
