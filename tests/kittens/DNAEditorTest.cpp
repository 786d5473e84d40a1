/*
 * Tests the gene panel that DNAEditor::edit opens for one kitten: a box with one row per gene,
 * plus a red disc around the kitten, both drawn above the kitten. A single static
 * DNAEditor::instance is reused. A second edit moves it, closeInstance takes its sprites off the
 * stage but keeps the kitten, and refreshInstance draws them again. Main::update keeps the panel
 * beside a falling kitten and closes it once the kitten has left play. A click on a row cycles
 * that gene and rebuilds the kitten, and the same click, reaching the stage, then closes the
 * panel.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"

namespace quillowan::testing {

class DNAEditorTest : public PlayTest {
  protected:
    // A kitten walking in the running level, built at (x, y) from these genes.
    std::shared_ptr<Kitten> kittenAt(double x, double y, std::vector<int> genes = {}) {
        // createKitten gives a kitten of the running level that is not yet in the world, so
        // position and genes must be set before init builds its bodies.
        auto kitten = levels::Level::current->createKitten();
        kitten->x = x;
        kitten->y = y;
        // Genes are set by index from 0, so {0, 0, 0, 0, h} sets index 4, which the row-click test
        // reads as Kitten::bodyHeight; genes past the vector's end stay as created.
        for (std::size_t i = 0; i < genes.size(); ++i) kitten->genes[i] = genes[i];
        kitten->init();
        kitten->update();
        levels::Level::current->aliveKittens->add(kitten);
        return kitten;
    }

    static bool onStage(const std::shared_ptr<nme::Sprite>& sprite) {
        return sprite && sprite->stage() == Main::stage.get();
    }

    // Row i of the box is its i-th child sprite; the gene's label is that row's first child.
    static std::shared_ptr<nme::Sprite> row(int i) {
        return std::static_pointer_cast<nme::Sprite>(
            DNAEditor::instance->menuSprite->getChildAt(i));
    }

    // The stage point at the middle of row i's marker for the given value.
    static std::pair<double, double> markerCentre(int i, int value) {
        const auto& box = *DNAEditor::instance->menuSprite;
        // Rows are 15 apart, starting 5 below the box's top, and markers are 10 apart from the
        // box's left edge; 12.5 and 7.5 more give the centre. With the box at (482, 176.5), row 0
        // value 0 centres at (494.5, 189).
        return {box.x() + 10 * value + 12.5, box.y() + 15 * i + 5 + 7.5};
    }
};

// A marker at a gene's value must be pure black.
bool isBlack(std::uint32_t c) {
    return c == 0x000000;
}

// 0xEEEEEE at alpha 0.8 over the white background.
bool isBoxFill(std::uint32_t c) {
    // 0.8 × 0xEE + 0.2 × 0xFF is about 241, or 0xF1, so each of the three channels must fall
    // between 0xEE and 0xF4 to allow for rounding.
    for (int shift : {0, 8, 16}) {
        const int channel = (c >> shift) & 0xFF;
        if (channel < 0xEE || channel > 0xF4) return false;
    }
    return true;
}

TEST_F(DNAEditorTest, TheBoxShowsOneMarkerPerGeneAtItsValue) {
    const std::vector<std::vector<int>> genomes = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {3, 1, 2, 0, 0, 3, 2, 1, 3, 0, 2, 1, 3},
    };
    // One all-zero genome and one mixed genome, so every value from 0 to 3 appears on some row.
    for (const auto& genes : genomes) {
        const auto kitten = kittenAt(400, 300, genes);
        DNAEditor::edit(kitten);
        const nme::Image picture = nme::renderStage(*Main::stage, 800, 600);
        for (int i = 0; i < Kitten::numGenes; ++i) {
            for (int value = 0; value <= 3; ++value) {
                // Only the marker at the gene's value is black; the other three spots on the row
                // show the box fill.
                const auto [x, y] = markerCentre(i, value);
                const auto c = picture.pixel(static_cast<int>(x), static_cast<int>(y));
                if (value == genes[i]) {
                    EXPECT_TRUE(isBlack(c)) << "row " << i << " value " << value;
                } else {
                    EXPECT_TRUE(isBoxFill(c)) << "row " << i << " value " << value << " " << c;
                }
            }
        }
        // A 50 x 205 box whose top left corner is at (482, 176.5).
        EXPECT_TRUE(isBoxFill(picture.pixel(484, 179)));
        // Just inside the bottom right corner, which is at (482 + 50, 176.5 + 205) = (532, 381.5).
        EXPECT_TRUE(isBoxFill(picture.pixel(529, 379)));
        // Points just past the left, right, top and bottom edges show the white background.
        EXPECT_EQ(picture.pixel(479, 200), 0xFFFFFFu);
        EXPECT_EQ(picture.pixel(535, 379), 0xFFFFFFu);
        EXPECT_EQ(picture.pixel(500, 174), 0xFFFFFFu);
        EXPECT_EQ(picture.pixel(500, 384), 0xFFFFFFu);
        // The disc is a light red inside radius 80 and nothing beyond it.
        const auto disc = picture.pixel(400, 240);
        // (400, 240) is 60 above the kitten at (400, 300): there red stands more than 0x20 above
        // green, and green equals blue. (400, 215), at a distance of 85, is plain white.
        EXPECT_GT(disc >> 16, (disc >> 8 & 0xFF) + 0x20) << std::hex << disc;
        EXPECT_EQ(disc >> 8 & 0xFF, disc & 0xFF) << std::hex << disc;
        EXPECT_EQ(picture.pixel(400, 215), 0xFFFFFFu);
        // Written out for a person to look at; no assertion reads the file.
        picture.writePng(outputPath("gene-panel.png"));
        DNAEditor::closeInstance();
        kitten->destroy();
    }
}

// Where each label is drawn, right of its row's marker: LabelDrawingTest.
TEST_F(DNAEditorTest, RowsCarryTheGeneLabelsInGrey) {
    // One label per gene, in gene order.
    const std::array<std::string, 13> labels = {"->", "<-", "^", "f", "I",      "<->", "r",
                                                "g",  "b",  "O", "~", "/\\/\\", "()"};
    DNAEditor::edit(kittenAt(400, 300));
    for (int i = 0; i < Kitten::numGenes; ++i) {
        SCOPED_TRACE(i);
        // The label is a TextField at child 0 of the row.
        const auto label = std::dynamic_pointer_cast<nme::TextField>(row(i)->getChildAt(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), labels[i]);
        EXPECT_EQ(label->textFormat().font, "_sans");
        EXPECT_EQ(label->textFormat().size, 12);
        EXPECT_EQ(label->textFormat().color, 0x666666u);
    }
}

// However it opens (an edit, a press through the stage, an edit that moves
// it from another kitten), the box stands 82 to the right of the kitten and
// above it by half its own height and more, the disc on the kitten; and both
// follow the kitten as it falls.
TEST_F(DNAEditorTest, ThePanelStandsRightOfTheKittenAndFollowsIt) {
    enum class Opened { byEdit, byPress, fromAnotherKitten };
    // The expected box x is the kitten's x plus 82. The expected box y is the kitten's y less its
    // height, then less 97.5 and 14. The height is 12, or 21 for bodyHeight 3, since 12 × (1 +
    // 0.25 × 3) = 21. At (400, 300) this gives (482, 176.5).
    const struct {
        const char* name;
        Opened opened;
        double x, y;
        int bodyHeight;
        double boxX, boxY;
    } cases[] = {
        {"edit", Opened::byEdit, 400, 300, 0, 482, 300 - 12 - 97.5 - 14},
        {"edit, tall kitten", Opened::byEdit, 150, 420, 3, 232, 420 - 21 - 97.5 - 14},
        {"press", Opened::byPress, 250, 300, 0, 332, 300 - 12 - 97.5 - 14},
        {"from another kitten", Opened::fromAnotherKitten, 600, 250, 0, 682, 250 - 12 - 97.5 - 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the fifth gene varies, the one read as bodyHeight.
        const auto kitten = kittenAt(c.x, c.y, {0, 0, 0, 0, c.bodyHeight});
        std::shared_ptr<Kitten> another;
        switch (c.opened) {
            case Opened::byEdit:
                DNAEditor::edit(kitten);
                break;
            case Opened::byPress:
                // A press through the stage at the kitten's centre must pick it as
                // Main::mutateKitten and open its panel.
                Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, c.x, c.y);
                ASSERT_EQ(Main::mutateKitten, kitten);
                break;
            case Opened::fromAnotherKitten:
                another = kittenAt(200, 300);
                // The second edit must move the panel that is already open, not open another one.
                DNAEditor::edit(another);
                DNAEditor::edit(kitten);
                break;
        }
        const auto& editor = *DNAEditor::instance;
        EXPECT_EQ(editor.menuSprite->x(), c.boxX);
        EXPECT_EQ(editor.menuSprite->y(), c.boxY);
        EXPECT_EQ(editor.radiusSprite->x(), c.x);
        EXPECT_EQ(editor.radiusSprite->y(), c.y);
        // Both on top of the kitten, the disc above the box.
        const int box = Main::stage->getChildIndex(editor.menuSprite.get());
        EXPECT_GT(box, Main::stage->getChildIndex(kitten->sprite.get()));
        EXPECT_GT(Main::stage->getChildIndex(editor.radiusSprite.get()), box);

        // Ten full ticks in open air let the kitten fall.
        for (int tick = 0; tick < 10; ++tick) Main::update();
        ASSERT_NE(kitten->y, c.y) << "the kitten should have fallen";
        EXPECT_DOUBLE_EQ(editor.menuSprite->x(), kitten->x + 82);
        // The box keeps its offset: it moves down by exactly as much as the kitten fell.
        EXPECT_DOUBLE_EQ(editor.menuSprite->y(), c.boxY + kitten->y - c.y);
        EXPECT_EQ(editor.radiusSprite->x(), kitten->x);
        EXPECT_EQ(editor.radiusSprite->y(), kitten->y);
        // Cleared so the next case starts with no kitten held, since the press case sets it.
        Main::mutateKitten = nullptr;
        DNAEditor::closeInstance();
        kitten->destroy();
        if (another) another->destroy();
    }
}

TEST_F(DNAEditorTest, EditingASecondKittenMovesTheOnePanelToIt) {
    const auto first = kittenAt(200, 300);
    const auto second = kittenAt(600, 250);
    DNAEditor::edit(first);
    const auto firstBox = DNAEditor::instance->menuSprite;
    const auto firstDisc = DNAEditor::instance->radiusSprite;
    DNAEditor::edit(second);
    // The first panel's sprites leave the stage. DNAEditor::instance now points at the second
    // kitten, with sprites on stage.
    EXPECT_FALSE(onStage(firstBox));
    EXPECT_FALSE(onStage(firstDisc));
    EXPECT_EQ(DNAEditor::instance->kitten, second);
    EXPECT_TRUE(onStage(DNAEditor::instance->menuSprite));
    EXPECT_TRUE(onStage(DNAEditor::instance->radiusSprite));
    // Where it then stands: ThePanelStandsRightOfTheKittenAndFollowsIt.
}

TEST_F(DNAEditorTest, ClassOperationsWaitForTheFirstEditAndClosingTwiceIsHarmless) {
    // With no edit yet, DNAEditor::instance is null, and each class operation must do nothing
    // rather than fail.
    DNAEditor::updateInstance();
    DNAEditor::refreshInstance();
    DNAEditor::closeInstance();
    EXPECT_EQ(DNAEditor::instance, nullptr);

    const auto kitten = kittenAt(400, 300);
    DNAEditor::edit(kitten);
    const auto box = DNAEditor::instance->menuSprite;
    const auto disc = DNAEditor::instance->radiusSprite;
    DNAEditor::closeInstance();
    // The second close finds menuSprite already null.
    DNAEditor::closeInstance();
    EXPECT_EQ(DNAEditor::instance->menuSprite, nullptr);
    EXPECT_FALSE(onStage(box));
    EXPECT_FALSE(onStage(disc));
    // Closing keeps the kitten, which is what lets refreshInstance reopen the panel for it below.
    EXPECT_EQ(DNAEditor::instance->kitten, kitten);

    // A closed panel stays closed through the ticks, and the next edit opens it.
    Main::update();
    // Main::update does not reopen a closed panel.
    EXPECT_EQ(DNAEditor::instance->menuSprite, nullptr);
    DNAEditor::refreshInstance();
    EXPECT_TRUE(onStage(DNAEditor::instance->menuSprite));
}

TEST_F(DNAEditorTest, ThePanelOfAKittenThatLeftPlayClosesAtTheNextTick) {
    const struct {
        const char* name;
        // How the kitten leaves play: kill, which keeps it in the level as dead, or destroy.
        void (*leave)(Kitten&);
    } cases[] = {
        {"killed", [](Kitten& kitten) { kitten.kill(); }},
        {"taken out", [](Kitten& kitten) { kitten.destroy(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kitten = kittenAt(400, 300);
        DNAEditor::edit(kitten);
        const auto box = DNAEditor::instance->menuSprite;
        const auto disc = DNAEditor::instance->radiusSprite;
        c.leave(*kitten);
        // Leaving play does not touch the panel at once; only the next tick closes it.
        EXPECT_TRUE(onStage(box));
        EXPECT_TRUE(onStage(disc));
        Main::update();
        EXPECT_EQ(DNAEditor::instance->menuSprite, nullptr);
        EXPECT_FALSE(onStage(box));
        EXPECT_FALSE(onStage(disc));
    }
}

TEST_F(DNAEditorTest, ARowClickCyclesItsGeneRebuildsTheKittenAndTheClickClosesThePanel) {
    for (int value = 0; value <= 3; ++value) {
        for (const bool onLabel : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "bodyHeight " << value << " label " << onLabel);
            const auto kitten = kittenAt(400, 300, {0, 0, 0, 0, value});
            const auto oldBody = kitten->body;
            DNAEditor::edit(kitten);
            const auto disc = DNAEditor::instance->radiusSprite;
            // The click lands on the marker showing the current value, or, when onLabel is set, on
            // the same row further right.
            auto [x, y] = markerCentre(Kitten::bodyHeight, value);
            // 65 right of the box's left edge, past the 50-wide box, where the row's label is.
            if (onLabel) x = DNAEditor::instance->menuSprite->x() + 65;
            Main::stage->dispatchMouse(nme::MouseEvent::CLICK, x, y);

            // Values cycle from 0 to 3, so 3 wraps to 0.
            const int next = (value + 1) % 4;
            EXPECT_EQ(kitten->genes[Kitten::bodyHeight], next);
            EXPECT_TRUE(kitten->active);
            // A new body shows the kitten was rebuilt while staying active. The height formula
            // gives 12 for gene 0, up to 21 for gene 3.
            EXPECT_NE(kitten->body, oldBody);
            EXPECT_DOUBLE_EQ(kitten->height, (1 + 0.25 * next) * 12);
            // Redrawn by the row, then closed by the same click on the stage.
            EXPECT_NE(DNAEditor::instance->radiusSprite, disc);
            EXPECT_EQ(DNAEditor::instance->menuSprite, nullptr);
            EXPECT_FALSE(onStage(DNAEditor::instance->radiusSprite));
            EXPECT_FALSE(onStage(disc));
            kitten->destroy();
        }
    }
}

TEST_F(DNAEditorTest, ARowClickLeavesAKittenOutOfPlayOutOfTheWorld) {
    const auto kitten = kittenAt(400, 300, {0, 0, 0, 0, 2});
    DNAEditor::edit(kitten);
    // Killed before the click, so the kitten is out of play when its gene changes.
    kitten->kill();
    const auto [x, y] = markerCentre(Kitten::bodyHeight, 2);
    Main::stage->dispatchMouse(nme::MouseEvent::CLICK, x, y);
    // The gene still cycles from 2 to 3, but the kitten is not put back into the world or the
    // alive list.
    EXPECT_EQ(kitten->genes[Kitten::bodyHeight], 3);
    EXPECT_FALSE(kitten->active);
    EXPECT_EQ(kitten->body->space(), nullptr);
    EXPECT_FALSE(onStage(kitten->sprite));
    EXPECT_FALSE(levels::Level::current->aliveKittens->has(kitten));
    EXPECT_EQ(DNAEditor::instance->menuSprite, nullptr);
}

}  // namespace quillowan::testing
