#include <algorithm>
#include <numeric>

#include "GameFixture.h"

namespace quillowan::testing {

using MainTest = GameTest;

TEST_F(MainTest, InitRunsOneTickAndStartsTheFirstLevel) {
    Main::init();
    EXPECT_EQ(Main::tick, 1);
    EXPECT_EQ(levels::Level::levelNum, 1);
    ASSERT_NE(levels::Level::current, nullptr);
    EXPECT_EQ(levels::Level::current->name(), "The walking gene");
    EXPECT_EQ(Main::stage->scaleMode(), nme::StageScaleMode::SHOW_ALL);
    EXPECT_EQ(Main::stage->align(), nme::StageAlign::TOP);
    EXPECT_EQ(Main::space->gravity().y, 500);
    EXPECT_EQ(Main::space->listeners().length(), 2u);
    EXPECT_EQ(Main::space->listeners().at(0)->event, nape::CbEvent::ONGOING);
    EXPECT_EQ(Main::space->listeners().at(1)->event, nape::CbEvent::BEGIN);
}

TEST_F(MainTest, TheTimerTicksEvery20MillisecondsOneTickPerPoll) {
    now = 1000;
    Main::init();
    ASSERT_EQ(Main::tick, 1);
    now = 1019;
    nme::Lib::poll();
    EXPECT_EQ(Main::tick, 1) << "the first timer tick comes no sooner than 20 ms after init";
    now = 1020;
    nme::Lib::poll();
    EXPECT_EQ(Main::tick, 2);
    now = 1100;  // four intervals behind: made up one per poll
    nme::Lib::poll();
    EXPECT_EQ(Main::tick, 3);
    nme::Lib::poll();
    nme::Lib::poll();
    nme::Lib::poll();
    EXPECT_EQ(Main::tick, 6);
    nme::Lib::poll();
    EXPECT_EQ(Main::tick, 6);
}

TEST_F(MainTest, GeneIndicesArePermutationsWhateverTheDraws) {
    std::vector<int> all(Kitten::numGenes);
    std::iota(all.begin(), all.end(), 0);
    bool sawAnotherOrder = false;
    for (std::uint64_t seed : {1u, 2u, 3u, 42u, 1000u, 65535u}) {
        resetClassState();
        nme::Lib::createHeadless();
        Random::seed(seed);
        Main::init();
        auto sorted = Main::geneIndices;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, all) << "seed " << seed;
        sawAnotherOrder = sawAnotherOrder || Main::geneIndices != all;
    }
    EXPECT_TRUE(sawAnotherOrder);
}

TEST_F(MainTest, StartUpFindsMainAmongTheClassMembers) {
    const auto& members = Main::classMembers();
    const auto it = std::find_if(members.begin(), members.end(),
                                 [](const Main::Member& m) { return m.name == "main"; });
    ASSERT_NE(it, members.end());
    EXPECT_EQ(members.back().name, "main");
    it->call();
    EXPECT_EQ(Main::tick, 1);
}

TEST_F(MainTest, TextFormatsAreTheFourOfTheGame) {
    const struct {
        const nme::TextFormat& format;
        double size;
        std::uint32_t color;
    } cases[] = {
        {Main::bigFont, 24, 0x000000},
        {Main::bigWhiteFont, 24, 0xFFFFFF},
        {Main::redFont, 24, 0xFF0000},
        {Main::greyFont, 12, 0x666666},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.format.font, "_sans");
        EXPECT_EQ(c.format.size, c.size);
        EXPECT_EQ(c.format.color, c.color);
    }
}

}  // namespace quillowan::testing
