// The game's labels drawn into their fields as a player sees them: every
// letter whole, none cut by the field's right side or bottom.
#include <algorithm>
#include <cctype>
#include <functional>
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

TEST_F(LabelDrawingTest, EveryLabelShowsWholeInItsField) {
    struct Case {
        std::string text;
        std::function<std::shared_ptr<nme::TextField>()> show;
        // The warning's field is 600 wide and its last digit may reach the
        // field's right side; its letters must still show whole.
        bool mayTouchRight = false;
    };
    const auto levelName = [](int n) {
        return [n] {
            Level::start(n);
            return Level::current->levelLabel;
        };
    };
    const auto lossMessage = [](const std::string& message) {
        return [message] {
            const auto loss = Level::make<Loss>(message);
            Level::set(loss);
            return loss->lossLabel;
        };
    };
    std::vector<Case> cases{
        {"The walking gene", levelName(1)},
        {"A small step", levelName(2)},
        {"Ascension", levelName(3)},
        {"The pits", levelName(4)},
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
         }},
        {"Extinction. Lone survivor cannot breed.",
         lossMessage("Extinction. Lone survivor cannot breed.")},
        {"Extinction. You killed them all.", lossMessage("Extinction. You killed them all.")},
        {"Victory!\nCats have become the dominant species.",
         [] {
             Level::start(5);
             return std::dynamic_pointer_cast<Win>(Level::current)->winLabel;
         }},
    };
    for (int seconds = 5; seconds >= 1; --seconds) {
        cases.push_back(
            {warning + std::to_string(seconds), [seconds] { return warningFor(seconds); }, true});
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

        const int left = static_cast<int>(label->x());
        const int top = static_cast<int>(label->y());
        const int right = std::min(left + static_cast<int>(label->width()), 800) - 1;
        const int bottom = std::min(top + static_cast<int>(label->height()), 600) - 1;
        int inkRight = -1, inkBottom = -1;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (!ink.at(x, y)) continue;
                inkRight = std::max(inkRight, x);
                inkBottom = std::max(inkBottom, y);
            }
        }
        ASSERT_GE(inkRight, 0) << "nothing drawn";
        std::ostringstream extent;
        extent << "ink reaches column " << inkRight - left << " and row " << inkBottom - top
               << " of a " << label->width() << " x " << label->height() << " field";
        if (!c.mayTouchRight) {
            EXPECT_LT(inkRight, right) << extent.str();
        }
        EXPECT_LT(inkBottom, bottom) << extent.str();
    }
}

}  // namespace quillowan::testing
