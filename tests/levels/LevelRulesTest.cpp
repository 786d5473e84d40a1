#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "kittens/Head.h"
#include "levels/Layouts.h"
#include "levels/Loss.h"
#include "levels/TestKittens.h"

namespace quillowan::testing {

using levels::Level;
using levels::Loss;

namespace {

const std::string warning = "TERMINATING UNDERPERFORMING SUBJECTS IN ";
const std::string loneSurvivor = "Extinction. Lone survivor cannot breed.";
const std::string allKilled = "Extinction. You killed them all.";

// The loss-screen messages on the stage.
std::vector<std::string> lossMessagesOnStage() {
    std::vector<std::string> messages;
    for (int i = 0; i < Main::stage->numChildren(); ++i) {
        const auto field = std::dynamic_pointer_cast<nme::TextField>(Main::stage->getChildAt(i));
        if (field && field->text().starts_with("Extinction")) messages.push_back(field->text());
    }
    return messages;
}

}  // namespace

class LevelRulesTest : public PlayTest {
  protected:
    void SetUp() override {
        TestKitten::litters.clear();
        PlayTest::SetUp();
    }

    // A fresh play of level n with test kittens: some walking, some waiting
    // and some already saved, before its first tick.
    void play(int n, int walking, int waiting, int saved) {
        Level::start(n);
        level = Level::current;
        level->spawnKittens->clear();
        for (int i = 0; i < walking + waiting; ++i)
            level->spawnKittens->add(testKittenFor(*level, i));
        for (int i = 0; i < walking; ++i) level->spawnKitten();
        for (int i = 0; i < saved; ++i) level->savedKittens->add(testKittenFor(*level, 100 + i));
    }

    // Game ticks until another level is current; limit + 1 if none comes.
    int ticksUntilTheLevelEnds(int limit) {
        const auto running = Level::current;
        for (int ticks = 1; ticks <= limit; ++ticks) {
            Main::update();
            if (Level::current != running) return ticks;
        }
        return limit + 1;
    }
};

// Each kitten that walks out of the entrance mews as it comes.
TEST_F(LevelRulesTest, TheFirstTickLetsTheFirstKittenOutAndShowsTheClock) {
    // Only mews have been loaded, and at least one of them.
    const auto onlyMewsLoaded = [] {
        if (Kitten::sounds.empty()) return false;
        for (const auto& [name, sound] : Kitten::sounds) {
            if (name != "mew1.wav" && name != "mew2.wav") return false;
        }
        return true;
    };
    ASSERT_EQ(level->aliveKittens->length(), 1);
    EXPECT_NE((*level->aliveKittens->begin())->currentSound, nullptr) << "the first kitten mews";
    EXPECT_TRUE(onlyMewsLoaded());
    EXPECT_EQ(level->spawnKittens->length(), 4);
    EXPECT_EQ(level->timeLeft, 2999);
    EXPECT_EQ(level->timeLeftLabel->text(), "59");
    EXPECT_EQ(level->kittensLeftLabel->text(), "4");
    EXPECT_EQ(level->kittensSavedLabel->text(), "0");
    for (int tick = 0; tick < 99; ++tick) Main::update();
    EXPECT_EQ(level->aliveKittens->length(), 1);
    Main::update();
    ASSERT_EQ(level->aliveKittens->length(), 2) << "the next kitten 100 ticks later";
    EXPECT_EQ(level->kittensLeftLabel->text(), "3");
    EXPECT_NE((*std::next(level->aliveKittens->begin()))->currentSound, nullptr)
        << "and it mews too";
    EXPECT_TRUE(onlyMewsLoaded());
}

// The dead stay in the tick: each loose head is drawn where its body rolls,
// and every dead kitten lowers the shared jump clock as a walking one does.
TEST_F(LevelRulesTest, DeadKittensAreStillUpdatedEveryTick) {
    level->spawnTimer = 1000;  // no more kittens out
    const auto dead = {walkingAt(300, 300), walkingAt(450, 250)};
    for (int tick = 0; tick < 5; ++tick) Main::update();
    for (const auto& kitten : dead) kitten->kill();
    const int updated = level->aliveKittens->length() + level->deadKittens->length();
    ASSERT_EQ(updated, 3);
    std::vector<nape::Vec2> atDeath;
    for (const auto& kitten : dead) atDeath.push_back(kitten->head->body->position());

    for (int tick = 0; tick < 20; ++tick) {
        SCOPED_TRACE(tick);
        // The tick draws each head where its body is, before the world steps.
        std::vector<nape::Vec2> heads;
        for (const auto& kitten : dead) heads.push_back(kitten->head->body->position());
        Kitten::jumpTimer = 100;
        Main::update();
        EXPECT_EQ(Kitten::jumpTimer, 100 - updated);
        for (std::size_t k = 0; k < heads.size(); ++k) {
            const auto& sprite = *std::data(dead)[k]->head->sprite;
            EXPECT_EQ(sprite.x(), heads[k].x);
            EXPECT_EQ(sprite.y(), heads[k].y);
        }
    }
    for (std::size_t k = 0; k < atDeath.size(); ++k) {
        const auto& sprite = *std::data(dead)[k]->head->sprite;
        EXPECT_FALSE(near({sprite.x(), sprite.y()}, atDeath[k], 5)) << "the head has moved";
    }
}

TEST_F(LevelRulesTest, BelowThreeHundredTicksTheClockBecomesARedWarning) {
    const struct {
        int before;  // timeLeft before the tick
        std::string text;
    } cases[] = {
        {301, "6"},         {300, warning + "5"}, {51, warning + "1"},   {50, warning + "0"},
        {1, warning + "0"}, {-48, warning + "0"}, {-49, warning + "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        level->timeLeft = c.before;
        level->endTimer = 100;
        level->update();
        const auto& clock = *level->timeLeftLabel;
        EXPECT_EQ(clock.text(), c.text);
        const bool warns = c.before <= 300;
        EXPECT_EQ(clock.x(), warns ? 100 : 380);
        EXPECT_EQ(clock.y(), warns ? 100 : 10);
        EXPECT_EQ(clock.width(), warns ? 600 : 100);
        EXPECT_EQ(clock.textFormat().color, warns ? 0xFF0000u : 0xFFFFFFu) << "shown colour";
    }
}

TEST_F(LevelRulesTest, AtTheTimeLimitEveryWalkingKittenIsKilledEvenOneJustOut) {
    play(1, 3, 2, 0);
    const auto walking = level->aliveKittens->snapshot();
    level->timeLeft = 1;
    Main::update();
    EXPECT_TRUE(level->aliveKittens->isEmpty());
    for (const auto& kitten : walking) EXPECT_TRUE(level->deadKittens->has(kitten));
    EXPECT_EQ(level->timeLeftLabel->text(), warning + "0");

    const auto next = std::static_pointer_cast<TestKitten>(*level->spawnKittens->begin());
    level->spawnTimer = 1;
    Main::update();
    EXPECT_TRUE(level->aliveKittens->isEmpty());
    EXPECT_TRUE(level->deadKittens->has(next)) << "killed in the tick it walks out";
    EXPECT_EQ(next->updatesAtDeath, 1) << "after its first update";
}

TEST_F(LevelRulesTest, ALevelEndsByItsSavedKittensWhenTheCountdownRunsOut) {
    const struct {
        const char* name;
        int walking, waiting, saved;
        bool timeUp;
        int ticks;
        std::string message;  // empty: the next level starts
    } cases[] = {
        // The extinction test alone, while the last kitten still walks.
        {"one walking", 1, 0, 0, false, 100, loneSurvivor},
        // The kills leave nothing in play: both tests hold, two a tick.
        {"time out, three walking", 3, 0, 0, true, 50, allKilled},
        // The end test alone: the waiting kittens are enough to breed.
        {"time out, three waiting", 0, 3, 0, true, 100, allKilled},
        {"one saved", 0, 0, 1, false, 50, loneSurvivor},
        {"two saved", 0, 0, 2, false, 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(1, c.walking, c.waiting, c.saved);
        Level::levelNum = 1;
        if (c.timeUp) level->timeLeft = 1;
        EXPECT_EQ(ticksUntilTheLevelEnds(200), c.ticks);
        EXPECT_FALSE(Main::stage->contains(level->sprite.get()));
        if (c.message.empty()) {
            EXPECT_EQ(Level::current, Level::levels[1]);
            EXPECT_EQ(Level::levelNum, 2);
            continue;
        }
        const auto loss = std::dynamic_pointer_cast<Loss>(Level::current);
        ASSERT_NE(loss, nullptr);
        EXPECT_EQ(loss->message, c.message);
        EXPECT_EQ(lossMessagesOnStage(), std::vector<std::string>{c.message});
    }
}

TEST_F(LevelRulesTest, WhileBothEndTestsHoldTheCountdownFallsByTwo) {
    play(1, 2, 0, 0);
    level->timeLeft = 1;
    Main::update();
    EXPECT_EQ(level->endTimer, 98);
    // The last walking kitten leaves play by the exit.
    play(1, 1, 0, 0);
    for (int tick = 0; tick < 11; ++tick) Main::update();
    EXPECT_EQ(level->endTimer, 89) << "the extinction test alone";
    const auto kitten = *level->aliveKittens->begin();
    level->aliveKittens->remove(kitten);
    level->savedKittens->add(kitten);
    kitten->destroy();
    Main::update();
    EXPECT_EQ(level->endTimer, 87);
}

TEST_F(LevelRulesTest, TwoSavedShowTheBreedingBannerThenTheNextLevelStarts) {
    for (const int n : {1, 4}) {
        SCOPED_TRACE(n);
        play(n, 0, 0, 2);
        Level::levelNum = n;
        for (int tick = 0; tick < 99; ++tick) {
            Main::update();
            ASSERT_EQ(Level::current, level);
            const auto& banner = *level->timeLeftLabel;
            ASSERT_EQ(banner.text(), "BREEDING GENERATION " + std::to_string(n + 1));
            ASSERT_EQ(banner.x(), 200);
            ASSERT_EQ(banner.y(), 250);
            ASSERT_EQ(banner.width(), 400);
            ASSERT_EQ(banner.textFormat().color, 0x000000u);
        }
        Main::update();
        EXPECT_EQ(Level::current, Level::levels[n]);
        EXPECT_EQ(Level::levelNum, n + 1);
    }
}

// With the countdown at 1 the extinction test puts up a loss screen, and the
// end test of the same tick replaces it with its own.
TEST_F(LevelRulesTest, AnExtinctionAndAnEndInOneTickLeaveTheEndTestsLossScreen) {
    const struct {
        int saved;
        bool inTheTable;  // one of Level::levels, or a level nothing else holds
        std::string message;
    } cases[] = {
        {0, true, allKilled},
        {1, true, loneSurvivor},
        {0, false, allKilled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.saved << " saved, in the table " << c.inTheTable);
        play(2, 0, 0, c.saved);
        if (!c.inTheTable) {
            Level::set(Level::make<levels::Level2>());
            Level::current->spawnKittens->clear();
            for (int i = 0; i < c.saved; ++i)
                Level::current->savedKittens->add(testKittenFor(*Level::current, i));
        }
        Level::current->endTimer = 1;
        std::weak_ptr<Level> ended = Level::current;
        level = nullptr;
        Main::update();
        EXPECT_TRUE(c.inTheTable || ended.expired()) << "dropped once its tick is over";
        const auto loss = std::dynamic_pointer_cast<Loss>(Level::current);
        ASSERT_NE(loss, nullptr);
        EXPECT_EQ(loss->message, c.message);
        EXPECT_EQ(lossMessagesOnStage(), std::vector<std::string>{c.message});
    }
}

}  // namespace quillowan::testing
