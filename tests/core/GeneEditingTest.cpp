/*
 * Drives gene editing through the stage's pointer dispatch, as a player would. A press on a kitten
 * makes it the held kitten and opens the gene panel. Each move then sets the gene of the sector
 * under the pointer from the pointer's distance, and a release rebuilds the held kitten and closes
 * the panel. A fixed permutation replaces the sector-to-gene order, so a test can tell a sector
 * from the gene it edits. A probe kitten notes the sounds it starts and its kills, so the cry from
 * 60 and the death from 80 can be checked in the order they happen.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "GameFixture.h"

namespace quillowan::testing {

// A kitten that notes, in order, the sounds it starts to play (a request
// that the sound still playing holds back is not heard) and the requests to
// die, and otherwise plays and dies as any kitten does.
class ProbeKitten : public Kitten {
  public:
    using Kitten::Kitten;
    // Compares the current sound before and after the base call. A new sound object means the
    // request started playing; an unchanged one means the sound still playing held it back, so
    // nothing is noted.
    void playSound(const std::string& name) override {
        const auto playing = currentSound;
        Kitten::playSound(name);
        if (currentSound && currentSound != playing) heard.push_back(name);
    }
    // Noted before the base kill, so "kill" comes before any sound the kill starts, such as
    // pop.wav.
    void kill() override {
        heard.push_back("kill");
        Kitten::kill();
    }
    std::vector<std::string> heard;
};

class GeneEditingTest : public PlayTest {
  protected:
    // The fixed order set after the play fixture's set-up replaces any order already there.
    void SetUp() override {
        PlayTest::SetUp();
        // Sector s edits gene geneIndices[s]; an order unlike the identity.
        Main::geneIndices = {7, 3, 11, 0, 9, 5, 12, 1, 8, 2, 10, 4, 6};
    }

    // init builds the kitten and update copies its body's place into x and y, which press aims at.
    // The level's alive list then holds it.
    std::shared_ptr<ProbeKitten> kittenAt(double x, double y) {
        auto kitten = std::make_shared<ProbeKitten>(x, y, levels::Level::current->kittenFilter);
        kitten->init();
        kitten->update();
        levels::Level::current->aliveKittens->add(kitten);
        return kitten;
    }

    // A press on the kitten's centre, as the player starts an edit; the
    // question it mews is over before the pointer moves.
    void press(const std::shared_ptr<ProbeKitten>& kitten) {
        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, kitten->x, kitten->y);
        ASSERT_EQ(Main::mutateKitten, kitten);
        ASSERT_EQ(kitten->heard, std::vector<std::string>{"mew-query.wav"});
        // Ending the query sound by hand lets the kitten start its next sound, so a later cry or
        // pop is heard rather than held back.
        nme::Event over(nme::Event::SOUND_COMPLETE);
        kitten->currentSound->dispatchEvent(over);
        kitten->heard.clear();
    }

    void moveTo(double x, double y) {
        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_MOVE, x, y);
    }

    // The pointer at distance d from the kitten, in the middle of sector s.
    void moveInSector(const Kitten& kitten, int s, double d) {
        // Sectors are 2π/13 wide, counted from straight left (−π) towards larger angles; with y
        // down on screen that runs through up. The middle of sector 6 is −π + 6.5 · 2π/13 = 0,
        // which is straight right.
        const double theta = -std::numbers::pi + (s + 0.5) * 2 * std::numbers::pi / 13;
        moveTo(kitten.x + d * std::cos(theta), kitten.y + d * std::sin(theta));
    }

    // Inverse of geneIndices: the sector that edits the given gene, or −1 if no sector does.
    static int sectorOf(int gene) {
        for (int s = 0; s < 13; ++s) {
            if (Main::geneIndices[s] == gene) return s;
        }
        return -1;
    }

    // Open means the editor exists and its panel sprite stands on the main stage. A closed panel
    // may still leave an instance behind.
    static bool panelOpen() {
        return DNAEditor::instance && DNAEditor::instance->menuSprite &&
               DNAEditor::instance->menuSprite->stage() == Main::stage.get();
    }
};

TEST_F(GeneEditingTest, EachDirectionSectorSetsItsOwnGene) {
    // At the edges, (−30, −1e−9) has an angle just above −π, which is sector 0. (−30, +1e−9) has
    // one just below π, which is sector 12. The kitten's own centre counts as angle 0, sector 6.
    const struct {
        const char* direction;
        double dx, dy;
        int sector;
    } cases[] = {
        {"straight left", -30, 0, 0},       {"just above straight left", -30, -1e-9, 0},
        {"straight up", 0, -30, 3},         {"up and right", 21.2, -21.2, 4},
        {"straight right", 30, 0, 6},       {"straight down", 0, 30, 9},
        {"down and left", -21.2, 21.2, 11}, {"just below straight left", -30, 1e-9, 12},
        {"on the kitten", 0, 0, 6},
    };
    const auto kitten = kittenAt(400, 300);
    // One press serves every case, because moves keep editing as long as the kitten is held.
    press(kitten);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // Each gene is reset to 2, so the one the move changes stands out. It becomes 1 at a
        // distance of 20 or more (the diagonals are about 29.98 away) and 0 when nearer.
        kitten->genes.assign(13, 2);
        moveTo(kitten->x + c.dx, kitten->y + c.dy);
        std::vector<int> expected(13, 2);
        expected[Main::geneIndices[c.sector]] = std::hypot(c.dx, c.dy) >= 20 ? 1 : 0;
        EXPECT_EQ(kitten->genes, expected);
    }
}

// The death sound cuts the cry short: a kill always ends with "pop.wav".
TEST_F(GeneEditingTest, DistanceGivesTheValueACryFromSixtyAndDeathFromEighty) {
    // The bands are: below 20 gives 0, below 40 gives 1, below 60 gives 2, and below 80 gives 3
    // with a cry. At 80 or more the kitten dies and the gene stays as it was. Passing 65 first
    // sets 3 and cries, and the death at 85 keeps that 3.
    const struct {
        double via;  // a distance the drag passes first, or 0
        double d;
        int gene;  // after the drag; the gene starts at 1
        bool cries, dies;
    } cases[] = {
        {0, 0, 0, false, false},   {0, 19.9, 0, false, false}, {0, 20, 1, false, false},
        {0, 40, 2, false, false},  {0, 59.9, 2, false, false}, {0, 60, 3, true, false},
        {0, 79.9, 3, true, false}, {0, 80, 1, true, true},     {0, 250, 1, true, true},
        {65, 85, 3, true, true},
    };
    // Sector 6 is straight right, so every move to x + d falls in it.
    const int gene = Main::geneIndices[6];
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.via << " then " << c.d);
        const auto kitten = kittenAt(400, 300);
        kitten->genes[gene] = 1;
        press(kitten);
        if (c.via > 0) moveTo(kitten->x + c.via, kitten->y);
        moveTo(kitten->x + c.d, kitten->y);

        EXPECT_EQ(kitten->genes[gene], c.gene);
        std::vector<std::string> heard;
        if (c.cries) heard.push_back("distress.wav");
        if (c.dies) heard.insert(heard.end(), {"kill", "pop.wav"});
        EXPECT_EQ(kitten->heard, heard);
        EXPECT_EQ(kitten->active, !c.dies);
        EXPECT_EQ(Main::mutateKitten, c.dies ? nullptr : kitten);
        // A release far away ends any hold before the kitten is destroyed, so the next case starts
        // with nothing held.
        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_UP, 700, 500);
        kitten->destroy();
    }
}

TEST_F(GeneEditingTest, TheDragRedrawsThePanelAndTheReleaseRebuildsTheKitten) {
    const auto kitten = kittenAt(400, 300);
    const auto oldBody = kitten->body;
    press(kitten);
    EXPECT_TRUE(panelOpen());
    const double boxX = DNAEditor::instance->menuSprite->x();
    const double boxY = DNAEditor::instance->menuSprite->y();
    // 70 sets body height to 3 with a cry, and 45 sets red to 2, each in its own sector.
    moveInSector(*kitten, sectorOf(Kitten::bodyHeight), 70);
    moveInSector(*kitten, sectorOf(Kitten::red), 45);

    // The new markers show at once; the build waits for the release.
    const nme::Image picture = nme::renderStage(*Main::stage, 800, 600);
    // A marker's cell: rows are 15 apart and values 10 apart, sampled 12.5 in. Body height at
    // value 3 is at (boxX + 42.5, boxY + 15 · bodyHeight + 12.5).
    const auto marker = [&](int gene, int value) {
        return picture.pixel(static_cast<int>(boxX + 10 * value + 12.5),
                             static_cast<int>(boxY + 15 * gene + 12.5));
    };
    EXPECT_EQ(marker(Kitten::bodyHeight, 3), 0x000000u);
    EXPECT_NE(marker(Kitten::bodyHeight, 0), 0x000000u);
    EXPECT_EQ(marker(Kitten::red, 2), 0x000000u);
    // Height still 12 and the same body show that the genes changed without a build.
    EXPECT_EQ(kitten->height, 12);
    EXPECT_EQ(kitten->body, oldBody);

    Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_UP, 700, 500);
    EXPECT_EQ(Main::mutateKitten, nullptr);
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(kitten->active);
    EXPECT_NE(kitten->body, oldBody);
    // After the rebuild the new body height gene shows as a height of 21.
    EXPECT_EQ(kitten->height, 21);
    EXPECT_EQ(kitten->drawColor, 0x802020u);

    // Moves with nothing held change nothing.
    const auto genes = kitten->genes;
    moveInSector(*kitten, sectorOf(Kitten::bodyHeight), 30);
    EXPECT_EQ(kitten->genes, genes);
    EXPECT_FALSE(panelOpen());
}

TEST_F(GeneEditingTest, AfterTheKillMovesDoNothingAndTheReleaseBuildsNothing) {
    // With a tick before the release, Main::update closes the panel of the dead kitten; without
    // one, the release closes it.
    for (const bool tickBeforeRelease : {false, true}) {
        SCOPED_TRACE(tickBeforeRelease);
        const auto kitten = kittenAt(400, 300);
        press(kitten);
        // 90 is past the death distance of 80.
        moveTo(kitten->x + 90, kitten->y);
        ASSERT_FALSE(kitten->active);
        const auto genes = kitten->genes;
        const auto heard = kitten->heard;
        // Drawn as it was until the tick.
        EXPECT_TRUE(panelOpen());

        // Moves back into the bands and out again must neither edit the dead kitten nor start
        // another sound.
        moveTo(kitten->x + 30, kitten->y);
        moveTo(kitten->x + 100, kitten->y);
        EXPECT_EQ(kitten->genes, genes);
        EXPECT_EQ(kitten->heard, heard);
        if (tickBeforeRelease) {
            Main::update();
            EXPECT_FALSE(panelOpen());
        }

        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_UP, kitten->x + 100, kitten->y);
        EXPECT_FALSE(panelOpen());
        EXPECT_FALSE(kitten->active);
        EXPECT_EQ(kitten->body->space(), nullptr);
        // The kill put the kitten on the level's dead list, and the release does not bring it
        // back.
        EXPECT_TRUE(levels::Level::current->deadKittens->has(kitten));
    }
}

TEST_F(GeneEditingTest, AKittenThatLeavesPlayWhileHeldIsEditedButNeverRebuilt) {
    const auto kitten = kittenAt(400, 300);
    press(kitten);
    // As when it reaches the exit.
    levels::Level::current->aliveKittens->remove(kitten);
    kitten->destroy();

    // Edits still reach the genes of a kitten out of play, but its panel never shows.
    moveInSector(*kitten, sectorOf(Kitten::jumpPower), 30);
    EXPECT_EQ(kitten->genes[Kitten::jumpPower], 1);
    EXPECT_FALSE(panelOpen());
    moveInSector(*kitten, sectorOf(Kitten::jumpPower), 65);
    EXPECT_EQ(kitten->genes[Kitten::jumpPower], 3);
    EXPECT_EQ(kitten->heard, std::vector<std::string>{"distress.wav"});
    EXPECT_FALSE(panelOpen());

    // Past 80 the hold ends without a kill: the gene keeps its 3 and the kitten never joins the
    // dead list.
    moveInSector(*kitten, sectorOf(Kitten::jumpPower), 85);
    EXPECT_EQ(kitten->genes[Kitten::jumpPower], 3);
    EXPECT_EQ(Main::mutateKitten, nullptr);
    EXPECT_FALSE(levels::Level::current->deadKittens->has(kitten));

    // The release finds nothing held, so the kitten stays out of the world.
    Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_UP, 700, 500);
    EXPECT_FALSE(kitten->active);
    EXPECT_EQ(kitten->body->space(), nullptr);
}

// With no kitten held, a release or a click anywhere, on the panel's box
// beside its rows too, only closes the panel: nothing is edited or rebuilt.
TEST_F(GeneEditingTest, AReleaseOrAClickWithNoKittenHeldOnlyClosesThePanel) {
    // Nothing open, nothing held.
    Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_UP, 400, 300);
    Main::stage->dispatchMouse(nme::MouseEvent::CLICK, 400, 300);
    // Neither event creates an editor when none exists.
    EXPECT_EQ(DNAEditor::instance, nullptr);

    const struct {
        const char* name;
        const char* type;
        bool onTheBox;  // else in open air, at (700, 500)
    } cases[] = {
        {"release in open air", nme::MouseEvent::MOUSE_UP, false},
        {"click in open air", nme::MouseEvent::CLICK, false},
        {"click on the box beside the rows", nme::MouseEvent::CLICK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kitten = kittenAt(400, 300);
        kitten->genes[Kitten::speedRight] = 2;
        kitten->genes[Kitten::bodyHeight] = 3;  // a rebuild would show it
        const auto genes = kitten->genes;
        const auto body = kitten->body;
        // edit opens the panel for this kitten without the press, so no kitten is held when the
        // event arrives.
        DNAEditor::edit(kitten);
        ASSERT_TRUE(panelOpen());
        const auto& box = *DNAEditor::instance->menuSprite;
        // (box.x + 45, box.y + 12) falls on the panel's box but beside its rows.
        const double x = c.onTheBox ? box.x() + 45 : 700;
        const double y = c.onTheBox ? box.y() + 12 : 500;
        Main::stage->dispatchMouse(c.type, x, y);
        EXPECT_FALSE(panelOpen());
        EXPECT_EQ(kitten->genes, genes);
        EXPECT_EQ(kitten->body, body);
        // Height still 12 shows the body height of 3 was never built.
        EXPECT_EQ(kitten->height, 12);
        kitten->destroy();
    }
}

TEST_F(GeneEditingTest, EachPressOpensThePanelAtThePressedKittenAndTheReleaseClosesIt) {
    const auto first = kittenAt(250, 300);
    const auto second = kittenAt(550, 250);
    // First, second, then first again: each press moves the panel to the kitten pressed, whatever
    // was pressed before.
    for (const auto& kitten : {first, second, first}) {
        press(kitten);
        EXPECT_TRUE(panelOpen());
        EXPECT_EQ(DNAEditor::instance->kitten, kitten);
        // Where it stands: DNAEditorTest.ThePanelStandsRightOfTheKittenAndFollowsIt.
        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_UP, kitten->x, kitten->y);
        EXPECT_FALSE(panelOpen());
        EXPECT_EQ(Main::mutateKitten, nullptr);
        EXPECT_TRUE(kitten->active);
    }
}

}  // namespace quillowan::testing
