/*
 * Tests Level's static sequence: Main::init building the five-level table, Level::start choosing a
 * level by number, start and set when no level is running, and Level::next breeding the saved
 * kittens into the next level's queue. TestKitten::litters and litterSize are static and shared
 * across tests, so the fixture resets them before Main::init. Each test therefore begins with
 * level 1 current and no recorded litters. The breeding tests read each litter's parents (a, b)
 * and children back from TestKitten::litters and compare them with the next level's spawn queue.
 */
#include <string>

#include "GameFixture.h"
#include "levels/Layouts.h"
#include "levels/Loss.h"
#include "levels/TestKittens.h"
#include "levels/Win.h"

namespace quillowan::testing {

using levels::Level;

class LevelSequenceTest : public GameTest {
  protected:
    // The base setup runs first; Main::init comes last, so the table and the current level are
    // rebuilt on top of the reset litter state.
    void SetUp() override {
        GameTest::SetUp();
        TestKitten::litters.clear();
        TestKitten::litterSize = 3;
        Main::init();
    }
};

TEST_F(LevelSequenceTest, StartUpBuildsTheFiveLevelsAndPlaysTheFirst) {
    EXPECT_EQ(Level::levelNum, 1);
    ASSERT_EQ(Level::levels.size(), 5u);
    // The fifth level has an empty name and is the Win level checked below.
    const char* names[] = {"The walking gene", "A small step", "Ascension", "The pits", ""};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Level::levels[i]->name(), names[i]) << i;
    EXPECT_NE(std::dynamic_pointer_cast<levels::Win>(Level::levels[4]), nullptr);
    EXPECT_EQ(Level::current, Level::levels[0]);
}

TEST_F(LevelSequenceTest, StartPlaysTheNthLevelAndTheFirstForAnyOtherNumber) {
    const struct {
        int n;
        // This is the index in Level::levels that the number n should start; 0, -1 and 6 lie
        // outside 1 to 5 and fall back to index 0.
        std::size_t index;
    } cases[] = {{0, 0}, {-1, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}};
    for (const auto& c : cases) {
        Level::start(c.n);
        EXPECT_EQ(Level::current, Level::levels[c.index]) << c.n;
        EXPECT_TRUE(Level::current->active) << c.n;
    }
    // Only Level::start is used here, so levelNum keeps the 1 that start-up gave it.
    EXPECT_EQ(Level::levelNum, 1) << "start leaves the level number alone";
}

// With Level::current cleared there is no running level to tear down, so levels started earlier
// stay active.
TEST_F(LevelSequenceTest, WithoutARunningLevelStartAndSetDestroyNothing) {
    const auto first = Level::current;
    Level::current = nullptr;
    Level::start(2);
    EXPECT_TRUE(first->active);
    const auto second = Level::current;
    Level::current = nullptr;
    Level::set(Level::make<levels::Loss>(std::nullopt));
    EXPECT_TRUE(first->active);
    EXPECT_TRUE(second->active);
}

// The saved kittens of the first level, tagged 0, 1, 2 ... in the order
// saved, breed in pairs into the second level's queue.
TEST_F(LevelSequenceTest, SavedKittensBreedInPairsInTheOrderSavedIntoAtMostTen) {
    // The pairs are the parents' tags in breeding order. With 7 saved, the pairs are (0,1), (2,3)
    // and (4,5), and tag 6 is left over.
    const struct {
        int saved, litterSize;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {2, 3, {{0, 1}}},
        {3, 4, {{0, 1}}},
        {5, 4, {{0, 1}, {2, 3}}},
        {7, 4, {{0, 1}, {2, 3}, {4, 5}}},
        {8, 3, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        Level::start(1);
        Level::levelNum = 1;
        const auto ending = Level::current;
        for (int i = 0; i < c.saved; ++i) ending->savedKittens->add(testKittenFor(*ending, i));
        // The litters are cleared after the saved kittens are made, so only the breeding done by
        // next() is counted.
        TestKitten::litters.clear();
        TestKitten::litterSize = c.litterSize;

        Level::next();
        const auto& next = Level::current;
        ASSERT_EQ(next, Level::levels[1]);
        EXPECT_EQ(Level::levelNum, 2);
        std::vector<std::pair<int, int>> bred;
        std::vector<std::shared_ptr<Kitten>> children;
        for (const auto& litter : TestKitten::litters) {
            bred.emplace_back(litter.a, litter.b);
            children.insert(children.end(), litter.children.begin(), litter.children.end());
        }
        EXPECT_EQ(bred, c.pairs) << "every pair breeds, even into a full queue";
        // The queue holds at most ten: 8 saved with litters of 3 give 12 children, and only the
        // first 10, in litter order, are expected.
        if (children.size() > 10) children.resize(10);
        EXPECT_EQ(next->spawnKittens->snapshot(), children) << "the level's own five are gone";
        for (const auto& child : children) {
            EXPECT_EQ(child->filter, next->kittenFilter);
            // A y of 320 is the second level's entrance height.
            EXPECT_EQ(child->y, 320);
        }
        // An odd count leaves its last kitten saved: 7 saved leaves one, 8 leaves none.
        EXPECT_EQ(ending->savedKittens->length(), c.saved % 2) << "an odd last one stays";
    }
}

TEST_F(LevelSequenceTest, ChildrenOfTwoKittensWithKnownGenesFillTheNextQueue) {
    const auto ending = Level::current;
    for (int i = 0; i < 2; ++i) {
        // These are real kittens, not TestKittens, so the game's own breeding makes the litter.
        const auto parent = ending->createKitten();
        parent->genes.assign(Kitten::numGenes, 3);
        ending->savedKittens->add(parent);
    }
    Level::next();
    const auto& queue = *Level::current->spawnKittens;
    // Two parents here give a single litter of 3 or 4 children.
    EXPECT_TRUE(queue.length() == 3 || queue.length() == 4) << queue.length();
    for (const auto& child : queue) {
        for (const int gene : child->genes) EXPECT_TRUE(gene == 3 || gene == 1) << gene;
        EXPECT_EQ(child->filter, Level::current->kittenFilter);
    }
}

TEST_F(LevelSequenceTest, TheFourthLevelHandsItsChildrenToTheVictoryLevel) {
    Level::start(4);
    Level::levelNum = 4;
    for (int i = 0; i < 2; ++i)
        Level::current->savedKittens->add(testKittenFor(*Level::current, i));
    Level::next();
    EXPECT_EQ(Level::current, Level::levels[4]);
    EXPECT_EQ(Level::levelNum, 5);
    ASSERT_EQ(Level::current->spawnKittens->length(), 3);
    for (const auto& child : *Level::current->spawnKittens) {
        // The victory level places the children at (400, 100).
        EXPECT_EQ(child->x, 400);
        EXPECT_EQ(child->y, 100);
    }
}

}  // namespace quillowan::testing
