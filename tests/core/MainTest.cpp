#include <algorithm>
#include <numeric>

#include "GameFixture.h"
#include "levels/Loss.h"
#include "levels/Win.h"
#include "shell/ApplicationMain.h"

namespace quillowan::testing {

using MainTest = GameTest;

TEST_F(MainTest, InitRunsOneTickAndStartsTheFirstLevel) {
    Main::init();
    EXPECT_EQ(Main::tick, 1);
    EXPECT_EQ(levels::Level::levelNum, 1);
    ASSERT_NE(levels::Level::current, nullptr);
    EXPECT_EQ(levels::Level::current->name(), "The walking gene");

    // A free body in the world gains 500 px/s each second: 10 in one tick,
    // less the world's slight drag.
    const auto drop = freeBodyAt({400, 200});
    Main::update();
    EXPECT_NEAR(drop->velocity().y, 10, 0.01);
    EXPECT_NEAR(drop->velocity().x, 0, 1e-9);
}

// However the window is sized, the whole stage shows at one scale for both
// axes, centred across the window and against its top.
TEST_F(MainTest, TheStageShowsWholeAtTheTopOfAnyWindow) {
    Main::init();
    const struct {
        int width, height;
        double scale, offsetX, offsetY;
    } cases[] = {
        {800, 600, 1, 0, 0},   {1600, 600, 1, 400, 0},  {800, 1200, 1, 0, 0},
        {400, 600, 0.5, 0, 0}, {1200, 1200, 1.5, 0, 0}, {1000, 450, 0.75, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const auto place = Main::stage->placement(c.width, c.height);
        EXPECT_DOUBLE_EQ(place.scale, c.scale);
        EXPECT_DOUBLE_EQ(place.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(place.offsetY, c.offsetY);
    }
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

// The start-up procedure looks "main" up by name among Main's class-level
// members and so starts the whole game; the operations in that list are the
// game's own, as calling "update" by name shows.
TEST_F(MainTest, StartUpFindsMainByNameAndStartsTheGame) {
    ApplicationMain::startUp();
    EXPECT_EQ(Main::tick, 1);
    EXPECT_EQ(levels::Level::levelNum, 1);
    EXPECT_EQ(levels::Level::current, levels::Level::levels.at(0));
    ASSERT_NE(Main::gameTimer, nullptr);
    EXPECT_TRUE(Main::gameTimer->running());

    const auto& members = Main::classMembers();
    const auto update = std::find_if(members.begin(), members.end(),
                                     [](const Main::Member& m) { return m.name == "update"; });
    ASSERT_NE(update, members.end());
    ASSERT_TRUE(update->call);
    update->call();
    EXPECT_EQ(Main::tick, 2);
}

// Every text the game shows stands in the device font, in one of the game's
// four formats: black or white at 24 pixels, red at 24 for the warning, grey
// at 12 for the gene labels.
TEST_F(MainTest, EveryTextTheGameShowsIsInItsFormat) {
    // Each text as it is shown at the moment it is noted.
    struct Shown {
        std::string what;
        std::string text;
        nme::TextFormat format;
        double size;
        std::uint32_t color;
    };
    std::vector<Shown> shown;
    const auto note = [&shown](const std::string& what,
                               const std::shared_ptr<nme::TextField>& field, double size,
                               std::uint32_t color) {
        ASSERT_NE(field, nullptr) << what;
        shown.push_back({what, field->text(), field->textFormat(), size, color});
    };
    Main::init();
    const auto level = levels::Level::current;
    note("level name", level->levelLabel, 24, 0xFFFFFF);
    note("clock", level->timeLeftLabel, 24, 0xFFFFFF);
    note("waiting count", level->kittensLeftLabel, 24, 0x000000);
    note("saved count", level->kittensSavedLabel, 24, 0x000000);

    // The first kitten, fallen from the entrance, pressed where it stands.
    for (int i = 0; i < 50; ++i) Main::update();
    const auto kitten = *level->aliveKittens->begin();
    Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, kitten->x, kitten->y);
    ASSERT_EQ(Main::mutateKitten, kitten);
    const auto row =
        std::dynamic_pointer_cast<nme::Sprite>(DNAEditor::instance->menuSprite->getChildAt(0));
    ASSERT_NE(row, nullptr);
    note("gene label", std::dynamic_pointer_cast<nme::TextField>(row->getChildAt(0)), 12, 0x666666);

    level->timeLeft = 300;
    Main::update();
    note("warning", level->timeLeftLabel, 24, 0xFF0000);
    levels::Level::start(5);
    note("victory", std::dynamic_pointer_cast<levels::Win>(levels::Level::current)->winLabel, 24,
         0x000000);
    levels::Level::set(levels::Level::make<levels::Loss>(std::nullopt));
    note("loss", std::dynamic_pointer_cast<levels::Loss>(levels::Level::current)->lossLabel, 24,
         0x000000);

    for (const auto& s : shown) {
        SCOPED_TRACE(s.what);
        EXPECT_NE(s.text, "");
        EXPECT_EQ(s.format.font, "_sans");
        EXPECT_EQ(s.format.size, s.size);
        EXPECT_EQ(s.format.color, s.color);
    }
}

}  // namespace quillowan::testing
