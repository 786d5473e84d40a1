#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Soak.h"

namespace quillowan::testing {

namespace {

// Long enough for the player to take the game from the first level to the
// victory level and back through the loss screen several times over.
constexpr long soakTicks = 30000;

std::string lines(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += item + "\n";
    return text;
}

}  // namespace

// The whole game from start-up, with a player and random hands on the
// pointer: after every tick the kitten lists, the world and the stage agree
// with each other, and the game goes round from the first level through the
// victory level and the loss screen back to the first level.
TEST(WholeGameTest, ALongSeededPlayKeepsTheGameWholeAndGoesRoundEveryLevel) {
    const SoakResult result = soak(20261214, soakTicks);
    EXPECT_EQ(result.ticks, soakTicks);
    EXPECT_EQ(lines(result.faults), "");

    // The running level, one line per change: the whole round in order.
    std::vector<std::string> levels;
    for (const auto& line : result.journal) levels.push_back(line.substr(line.find(' ') + 1));
    const std::vector<std::string> round = {"Level1", "Level2", "Level3", "Level4",
                                            "Win",    "Loss",   "Level1"};
    EXPECT_NE(std::search(levels.begin(), levels.end(), round.begin(), round.end()), levels.end())
        << lines(result.journal);

    for (const char* action :
         {"press on a kitten", "press elsewhere", "drag past the red disc", "click on a panel row",
          "click on the entrance", "click elsewhere", "lone release"}) {
        EXPECT_GT(result.actions.count(action) ? result.actions.at(action) : 0, 0) << action;
    }
}

}  // namespace quillowan::testing
