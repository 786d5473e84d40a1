// The game's labels drawn into their fields as a player sees them: every
// letter whole, none cut by the field's right side or bottom.
#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "levels/Loss.h"
#include "levels/Win.h"

namespace quillowan::testing {

using levels::Level;
using levels::Loss;
using levels::Win;

namespace {

const std::string warning = "TERMINATING UNDERPERFORMING SUBJECTS IN ";

// Where a label's text left marks on the stage: the pixels that change when
// the label alone is hidden, so walls and kittens behind it do not count.
struct Ink {
    nme::Image shown;
    nme::Image hidden;

    bool at(int x, int y) const { return shown.pixel(x, y) != hidden.pixel(x, y); }
};

Ink inkOf(nme::TextField& label) {
    nme::Image shown = nme::renderStage(*Main::stage, 800, 600);
    label.setVisible(false);
    nme::Image hidden = nme::renderStage(*Main::stage, 800, 600);
    label.setVisible(true);
    return {std::move(shown), std::move(hidden)};
}

}  // namespace

class LabelDrawingTest : public PlayTest {
  protected:
    // The first level's clock label after a tick that leaves the given whole
    // seconds on the clock, in the last six seconds: the red warning.
    static std::shared_ptr<nme::TextField> warningFor(int seconds) {
        Level::start(1);
        const auto level = Level::current;
        level->timeLeft = 50 * seconds + 50;
        level->endTimer = 100;
        level->update();
        return level->timeLeftLabel;
    }
};

// Every label stands where the player looks for it: its text is drawn inside
// its field, starting a few pixels from the field's top left corner (the
// field's margin and the font's ascent), and no letter is cut by the field's
// right side or bottom.
TEST_F(LabelDrawingTest, EveryLabelShowsWholeInItsPlace) {
    struct Case {
        std::string text;
        std::function<std::shared_ptr<nme::TextField>()> show;
        // The field in stage pixels.
        double x, y, width, height;
        // The warning's field is 600 wide and its last digit may reach the
        // field's right side; its letters must still show whole.
        bool mayTouchRight = false;
    };
    const auto levelLabel = [](int n, std::shared_ptr<nme::TextField> Level::*label) {
        return [n, label] {
            Level::start(n);
            Level::current->spawnTimer = 1000;  // all five kittens still wait
            Level::current->update();
            return (*Level::current).*label;
        };
    };
    const auto lossMessage = [](const std::optional<std::string>& message) {
        return [message] {
            const auto loss = Level::make<Loss>(message);
            Level::set(loss);
            return loss->lossLabel;
        };
    };
    // The label of gene row i in the panel of a kitten pressed at (400, 300):
    // the box stands at (482, 176.5), its rows 15 apart from 5 down.
    const auto geneLabel = [this](int i) {
        return [this, i] {
            Level::start(1);
            walkingAt(400, 300)->update();
            Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, 400, 300);
            if (!DNAEditor::instance) return std::shared_ptr<nme::TextField>();
            const auto row = std::dynamic_pointer_cast<nme::Sprite>(
                DNAEditor::instance->menuSprite->getChildAt(i));
            return std::dynamic_pointer_cast<nme::TextField>(row->getChildAt(0));
        };
    };
    std::vector<Case> cases{
        {"The walking gene", levelLabel(1, &Level::levelLabel), 10, 10, 200, 30},
        {"A small step", levelLabel(2, &Level::levelLabel), 10, 10, 200, 30},
        {"Ascension", levelLabel(3, &Level::levelLabel), 10, 10, 200, 30},
        {"The pits", levelLabel(4, &Level::levelLabel), 10, 10, 200, 30},
        // The clock's width is the text field's default.
        {"59", levelLabel(1, &Level::timeLeftLabel), 380, 10, 100, 25},
        // On the entrance marker at (100, 320) and inside the exit at (650, 470).
        {"5", levelLabel(1, &Level::kittensLeftLabel), 92, 305, 30, 30},
        {"5", levelLabel(3, &Level::kittensLeftLabel), 92, 205, 30, 30},
        {"0", levelLabel(1, &Level::kittensSavedLabel), 641, 462, 20, 30},
        {"0", levelLabel(3, &Level::kittensSavedLabel), 641, 292, 20, 30},
        {"BREEDING GENERATION 2",
         [] {
             // Two saved, nothing waiting or walking: the level is over.
             Level::start(1);
             const auto level = Level::current;
             level->spawnKittens->clear();
             for (int i = 0; i < 2; ++i) level->savedKittens->add(level->createKitten());
             Level::levelNum = 1;
             level->update();
             return level->timeLeftLabel;
         },
         200, 250, 400, 25},
        {"Extinction. Lone survivor cannot breed.",
         lossMessage("Extinction. Lone survivor cannot breed."), 100, 280, 600, 100},
        {"Extinction. You killed them all.", lossMessage("Extinction. You killed them all."), 100,
         280, 600, 100},
        // The loss screen's own words when it is given none.
        {"Lost.", lossMessage(std::nullopt), 100, 280, 600, 100},
        {"Victory!\nCats have become the dominant species.",
         [] {
             Level::start(5);
             return std::dynamic_pointer_cast<Win>(Level::current)->winLabel;
         },
         250, 280, 600, 100},
    };
    for (int seconds = 5; seconds >= 1; --seconds) {
        cases.push_back({warning + std::to_string(seconds),
                         [seconds] { return warningFor(seconds); }, 100, 100, 600, 25, true});
    }
    for (int i = 0; i < Kitten::numGenes; ++i) {
        cases.push_back(
            {Kitten::geneLabels()[i], geneLabel(i), 482 + 60, 176.5 + 15 * i + 5, 30, 20});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto label = c.show();
        ASSERT_TRUE(label);
        ASSERT_EQ(label->text(), c.text);
        const Ink ink = inkOf(*label);
        std::string file = c.text.substr(0, c.text.find('\n'));
        std::replace_if(
            file.begin(), file.end(), [](char ch) { return !std::isalnum(ch); }, '-');
        ink.shown.writePng(outputPath("label-" + file + ".png"));

        int inkLeft = 800, inkTop = 600, inkRight = -1, inkBottom = -1;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (!ink.at(x, y)) continue;
                inkLeft = std::min(inkLeft, x);
                inkTop = std::min(inkTop, y);
                inkRight = std::max(inkRight, x);
                inkBottom = std::max(inkBottom, y);
            }
        }
        ASSERT_GE(inkRight, 0) << "nothing drawn";
        // The field as it should stand, or as the label has it if narrower or
        // lower: a letter that reaches either one's edge is cut.
        const double right = std::min({c.x + c.width, c.x + label->width(), 800.0}) - 1;
        const double bottom = std::min({c.y + c.height, c.y + label->height(), 600.0}) - 1;
        std::ostringstream extent;
        extent << "ink from (" << inkLeft << ", " << inkTop << ") to (" << inkRight << ", "
               << inkBottom << ") for a field from (" << c.x << ", " << c.y << ") to (" << right
               << ", " << bottom << ")";
        EXPECT_GE(inkLeft, c.x) << extent.str();
        EXPECT_LE(inkLeft, c.x + 4) << extent.str();
        EXPECT_GE(inkTop, c.y) << extent.str();
        EXPECT_LE(inkTop, c.y + 10) << extent.str();
        if (c.mayTouchRight) {
            EXPECT_LE(inkRight, right) << extent.str();
        } else {
            EXPECT_LT(inkRight, right) << extent.str();
        }
        EXPECT_LT(inkBottom, bottom) << extent.str();
    }
}

}  // namespace quillowan::testing
