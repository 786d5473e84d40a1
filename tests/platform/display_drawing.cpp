// What the stage looks like, read back from the offscreen image that the
// window's own drawing code fills. Each picture is also written as a PNG to
// $QUILL_TEST_OUT (default: tests/out under the build directory).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ShownAt.h"
#include "display/Display.h"

namespace {

using nme::Image;
using nme::Lib;
using nme::Sprite;
using nme::TextField;
using nme::TextFormat;

constexpr std::uint32_t kWhite = 0xFFFFFF;

class DisplayDrawing : public ::testing::Test {
  protected:
    void SetUp() override { Lib::createHeadless(800, 600, kWhite); }
    void TearDown() override { Lib::shutdown(); }

    static std::shared_ptr<Sprite> addSprite(double x, double y) {
        auto sprite = std::make_shared<Sprite>();
        sprite->setX(x);
        sprite->setY(y);
        Lib::current()->addChild(sprite);
        return sprite;
    }

    static Image draw(const std::string& name, int width = 800, int height = 600) {
        Image image = nme::renderStage(*Lib::stage(), width, height);
        const char* dir = std::getenv("QUILL_TEST_OUT");
        std::filesystem::path out = dir && *dir ? dir : "tests/out";
        std::filesystem::create_directories(out);
        std::string file = name;
        std::replace_if(
            file.begin(), file.end(), [](char c) { return !std::isalnum(c); }, '-');
        EXPECT_TRUE(image.writePng((out / (file + ".png")).string()));
        return image;
    }
};

int red(std::uint32_t c) {
    return (c >> 16) & 0xFF;
}
int green(std::uint32_t c) {
    return (c >> 8) & 0xFF;
}
int blue(std::uint32_t c) {
    return c & 0xFF;
}

struct Probe {
    int x, y;
    std::uint32_t color;
};

TEST_F(DisplayDrawing, ShapesFillWhatTheyCover) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        {"polygon",
         [] {
             // Left open: the fill closes it.
             auto& g = addSprite(100, 100)->graphics();
             g.beginFill(0x3366CC);
             g.moveTo(0, 0);
             g.lineTo(200, 0);
             g.lineTo(0, 200);
         },
         {{120, 120, 0x3366CC}, {280, 110, 0x3366CC}, {250, 250, kWhite}, {90, 90, kWhite}}},
        {"circle",
         [] {
             auto& g = addSprite(400, 300)->graphics();
             g.beginFill(0xCC3300);
             g.drawCircle(0, 0, 100);
         },
         {{400, 300, 0xCC3300}, {490, 300, 0xCC3300}, {480, 380, kWhite}, {510, 300, kWhite}}},
        {"round rectangle",
         [] {
             // Corner ellipses of 80 across: radius 40.
             auto& g = addSprite(200, 200)->graphics();
             g.beginFill(0x339933);
             g.drawRoundRect(0, 0, 400, 200, 80);
         },
         {{400, 300, 0x339933},
          {205, 205, kWhite},
          {215, 215, 0x339933},
          {203, 300, 0x339933},
          {595, 395, kWhite},
          {400, 198, kWhite}}},
        {"overlapping circles under one fill",
         [] {
             auto& g = addSprite(400, 300)->graphics();
             g.beginFill(0x000099);
             g.drawCircle(-40, 0, 80);
             g.drawCircle(40, 0, 80);
         },
         {{400, 300, 0x000099}, {300, 300, 0x000099}, {500, 300, 0x000099}}},
        {"later shapes over earlier ones",
         [] {
             auto& g = addSprite(300, 300)->graphics();
             g.beginFill(0xFF0000);
             g.drawRect(0, 0, 200, 100);
             g.beginFill(0x0000FF);
             g.drawCircle(100, 50, 40);
             g.beginFill(0xFF0000);
             g.drawRect(250, 0, 50, 50);
             g.drawCircle(100, 50, 10);
         },
         {{400, 320, 0x0000FF}, {310, 310, 0xFF0000}, {400, 350, 0xFF0000}}},
        {"turned a quarter clockwise",
         [] {
             auto sprite = addSprite(400, 300);
             sprite->graphics().beginFill(0x000000);
             sprite->graphics().drawRect(0, -10, 200, 20);
             sprite->setRotation(90);
         },
         {{400, 450, 0x000000}, {550, 300, kWhite}}},
        {"outline without fill",
         [] {
             auto& g = addSprite(300, 200)->graphics();
             g.lineStyle(6, 0xFF0000);
             g.drawRect(0, 0, 200, 200);
         },
         {{300, 300, 0xFF0000}, {400, 300, kWhite}}},
        {"children in order, later on top",
         [] {
             auto below = addSprite(300, 300);
             below->graphics().beginFill(0xFF0000);
             below->graphics().drawRect(0, 0, 100, 100);
             auto above = addSprite(350, 300);
             above->graphics().beginFill(0x0000FF);
             above->graphics().drawRect(0, 0, 100, 100);
             auto beneath = std::make_shared<Sprite>();
             beneath->setX(250);
             beneath->setY(300);
             beneath->graphics().beginFill(0x00FF00);
             beneath->graphics().drawRect(0, 0, 100, 100);
             Lib::current()->addChildAt(beneath, 0);
         },
         {{270, 350, 0x00FF00}, {320, 350, 0xFF0000}, {380, 350, 0x0000FF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lib::createHeadless(800, 600, kWhite);
        c.draw();
        Image image = draw(std::string("shape ") + c.name);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(image.pixel(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
        }
    }
}

TEST_F(DisplayDrawing, RadialGradientRunsFromCentreToBoxEdge) {
    nme::Matrix box;
    box.createGradientBox(300, 300, 0, -150, -150);
    auto& g = addSprite(400, 300)->graphics();
    g.beginGradientFill(nme::GradientType::RADIAL, {0xFFCCCC, 0xFF0000}, {0.2, 0.6}, {0, 255}, box);
    g.drawCircle(0, 0, 80);
    Image image = draw("radial gradient");

    // Colour and alpha both run linearly with the distance from the centre,
    // reaching the last stop at the box's edge (150), then go over white.
    auto expected = [](double radius) {
        double t = radius / 150;
        double alpha = 0.2 + (0.6 - 0.2) * t;
        double gb = 0xCC * (1 - t);
        auto over = [alpha](double c) {
            return static_cast<int>(std::lround(alpha * c + (1 - alpha) * 255));
        };
        return std::vector<int>{over(0xFF), over(gb), over(gb)};
    };
    for (int radius : {0, 40, 79}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        std::uint32_t got = image.pixel(400 + radius, 300);
        // Pixel centres lie half a pixel further out.
        std::vector<int> want = expected(radius + 0.5);
        EXPECT_NEAR(red(got), want[0], 2);
        EXPECT_NEAR(green(got), want[1], 2);
        EXPECT_NEAR(blue(got), want[2], 2);
    }
    EXPECT_EQ(image.pixel(400, 300), 0xFFF5F5u);  // 0.2 of 0xFFCCCC over white
    EXPECT_EQ(image.pixel(400 + 82, 300), kWhite);
}

// The box around every pixel darker than light grey, or none.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

Ink inkIn(const Image& image, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint32_t c = image.pixel(x, y);
            if (red(c) + green(c) + blue(c) > 3 * 200) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

TEST_F(DisplayDrawing, TextShowsInsideItsFieldOnly) {
    auto field = std::make_shared<TextField>();
    field->setX(100);
    field->setY(100);
    field->setDefaultTextFormat(TextFormat("_sans", 20, 0xCC0000));
    field->setText("WWWWWWWWWWWWWWWWWWWW\nW\nW\nW\nW\nW\nW\nW");
    // A format set afterwards waits for the next text.
    field->setDefaultTextFormat(TextFormat("_sans", 40, 0x0000CC));
    Lib::current()->addChild(field);

    auto lines = std::make_shared<TextField>();
    lines->setX(400);
    lines->setY(100);
    lines->setDefaultTextFormat(TextFormat("_sans", 20, 0x000000));
    lines->setText("Wi\nWi");
    Lib::current()->addChild(lines);

    Image image = draw("text");
    Ink inside = inkIn(image, 100, 100, 200, 200);
    ASSERT_TRUE(inside.any());
    EXPECT_GE(inside.left, 102);
    EXPECT_GE(inside.top, 102);
    EXPECT_FALSE(inkIn(image, 200, 90, 400, 210).any()) << "text past the field's right side";
    EXPECT_FALSE(inkIn(image, 90, 200, 210, 300).any()) << "text past the field's bottom";

    std::uint32_t darkest = kWhite;
    for (int y = inside.top; y <= inside.bottom; ++y) {
        for (int x = inside.left; x <= inside.right; ++x) {
            std::uint32_t c = image.pixel(x, y);
            if (green(c) < green(darkest)) darkest = c;
        }
    }
    EXPECT_GT(red(darkest), 150) << "text keeps the format it was set with";
    EXPECT_LT(blue(darkest), 60);

    // Two short lines: one line's width, two lines' height.
    Ink two = inkIn(image, 400, 100, 500, 200);
    ASSERT_TRUE(two.any());
    EXPECT_LT(two.right - two.left, 40);
    EXPECT_GT(two.bottom - two.top, 30);
}

TEST_F(DisplayDrawing, TheSameTextSetAgainTakesANewFormat) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(TextFormat("_sans", 30, 0xCC0000));
    field->setText("WW");
    field->setDefaultTextFormat(TextFormat("_sans", 30, 0x0000CC));
    field->setText("WW");
    Lib::current()->addChild(field);

    Image image = draw("text-same-words");
    std::uint32_t darkest = kWhite;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            std::uint32_t c = image.pixel(x, y);
            if (green(c) < green(darkest)) darkest = c;
        }
    }
    EXPECT_GT(blue(darkest), 150);
    EXPECT_LT(red(darkest), 60);
}

// Wherever an object ends up (a dead kitten's loose head falls for hours),
// drawing it stays defined and shows nothing off the stage: not past the range
// of int, nor past cairo's fixed-point range, where device coordinates wrap
// round every 2^24 pixels, nor at an infinite or undefined place or angle. The
// objects drawn after it still show, and a child whose far-off parent it
// cancels out shows where the two add up to.
TEST_F(DisplayDrawing, FarOffObjectsDrawNothingAndSpoilNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double max = std::numeric_limits<double>::max();
    struct Place {
        double x, y, rotation;
    };
    for (const Place& at : std::vector<Place>{
             {400, 0x1p24 + 300, 0},
             {0x1p24 + 400, 300, 30},
             {400, 1e10, 30},
             {-1e10, 300, 0},
             {400, -1e300, 30},
             {max, max, 30},
             {400, inf, 0},
             {-inf, 300, 30},
             {nan, 300, 0},
             {400, nan, 30},
             {400, 300, nan},
             {400, 300, inf},
         }) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y << ", " << at.rotation);
        Lib::createHeadless(800, 600, kWhite);
        // A disc (drawn straight into the pixels), a rectangle (drawn by
        // cairo) and a text (laid out by Pango).
        auto disc = addSprite(at.x, at.y);
        disc->setRotation(at.rotation);
        disc->graphics().beginFill(0x000000);
        disc->graphics().drawCircle(0, 0, 20);
        // The same disc drawn far from a sprite on the stage.
        auto reaching = addSprite(400, 300);
        reaching->setRotation(at.rotation);
        reaching->graphics().beginFill(0x000000);
        reaching->graphics().drawCircle(at.x - 400, at.y - 300, 20);
        auto box = addSprite(at.x, at.y);
        box->setRotation(at.rotation);
        box->graphics().beginFill(0x000000);
        box->graphics().drawRect(-20, -20, 40, 40);
        auto label = std::make_shared<TextField>();
        label->setX(at.x);
        label->setY(at.y);
        label->setRotation(at.rotation);
        label->setDefaultTextFormat(TextFormat("_sans", 20, 0x000000));
        label->setText("WWW");
        Lib::current()->addChild(label);
        auto after = addSprite(700, 50);  // outside the part searched for ink
        after->graphics().beginFill(0xFF0000);
        after->graphics().drawRect(0, 0, 20, 20);

        Image image = nme::renderStage(*Lib::stage(), 800, 600);
        EXPECT_EQ(image.pixel(710, 60), 0xFF0000u) << "an object drawn afterwards";
        EXPECT_FALSE(inkIn(image, 0, 0, 690, 600).any()) << "something far off showed";
    }

    Lib::createHeadless(800, 600, kWhite);
    auto far = addSprite(1e10, -1e10);
    auto back = std::make_shared<Sprite>();
    back->setX(-1e10 + 400);
    back->setY(1e10 + 300);
    back->graphics().beginFill(0x0000FF);
    back->graphics().drawRect(0, 0, 20, 20);
    far->addChild(back);
    EXPECT_EQ(draw("far-off parent").pixel(410, 310), 0x0000FFu);
}

TEST_F(DisplayDrawing, ShowAllTopPlacesAndMapsTheStage) {
    Lib::createHeadless(800, 600, 0x336699);
    Lib::stage()->setScaleMode(nme::StageScaleMode::SHOW_ALL);
    Lib::stage()->setAlign(nme::StageAlign::TOP);
    auto backdrop = addSprite(0, 0);
    backdrop->graphics().beginFill(0xEEEEEE);
    backdrop->graphics().drawRect(0, 0, 800, 600);
    auto marker = addSprite(0, 0);
    marker->graphics().beginFill(0xFF0000);
    marker->graphics().drawRect(0, 0, 40, 40);
    marker->graphics().drawRect(-100, 0, 40, 40);  // off the stage: must not show in the margin

    struct Case {
        int width, height;
        double scale, offsetX, offsetY;
        Probe margin;
    };
    for (const Case& c : std::vector<Case>{
             {800, 600, 1, 0, 0, {-1, -1, 0}},
             {1000, 600, 1, 100, 0, {20, 20, 0x336699}},
             {1600, 1200, 2, 0, 0, {-1, -1, 0}},
             {800, 800, 1, 0, 0, {400, 700, 0x336699}},
             {1200, 1200, 1.5, 0, 0, {600, 1100, 0x336699}},
         }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto place = Lib::stage()->placement(c.width, c.height);
        EXPECT_DOUBLE_EQ(place.scale, c.scale);
        EXPECT_DOUBLE_EQ(place.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(place.offsetY, c.offsetY);

        Image image = draw("placement " + std::to_string(c.width) + "x" + std::to_string(c.height),
                           c.width, c.height);
        if (c.margin.x >= 0) {
            EXPECT_EQ(image.pixel(c.margin.x, c.margin.y), c.margin.color);
        }
        // The window pixel that shows the marker, mapped back to the stage,
        // hits the marker.
        int wx = static_cast<int>(c.offsetX + 20 * c.scale);
        int wy = static_cast<int>(c.offsetY + 20 * c.scale);
        EXPECT_EQ(image.pixel(wx, wy), 0xFF0000u);
        auto at = Lib::stage()->stagePoint(wx, wy, c.width, c.height);
        EXPECT_EQ(Lib::stage()->hitTest(at.x, at.y), marker.get());
    }
}

// The pointer's way back from the window to the stage, for windows scaled,
// letterboxed, both or neither: each window point gives the stage point that
// is drawn there, as the window shows the stage (SHOW_ALL, TOP).
TEST_F(DisplayDrawing, WindowPointsMapToTheStagePointsShownThere) {
    Lib::stage()->setScaleMode(nme::StageScaleMode::SHOW_ALL);
    Lib::stage()->setAlign(nme::StageAlign::TOP);
    struct Case {
        int width, height;
        double windowX, windowY, stageX, stageY;
    };
    for (const Case& c : std::vector<Case>{
             // Scaled by 1.5 and centred: 100 pixels of margin on each side.
             {1400, 900, 100, 0, 0, 0},
             {1400, 900, 250, 480, 100, 320},
             {1400, 900, 1300, 900, 800, 600},
             {1400, 900, 700, 450, 400, 300},
             {1400, 900, 40, 300, -40, 200},  // in the left margin, off the stage
             // The stage as it is.
             {800, 600, 0, 0, 0, 0},
             {800, 600, 123.5, 456.25, 123.5, 456.25},
             // Tall: scaled by 0.75, flush with the top, the margin below.
             {600, 1000, 0, 0, 0, 0},
             {600, 1000, 300, 225, 400, 300},
             {600, 1000, 450, 900, 600, 1200},
             // Tiny and wide: scaled by 0.1 and centred, 40 pixels each side.
             {160, 60, 40, 0, 0, 0},
             {160, 60, 80, 30, 400, 300},
             {160, 60, 120, 60, 800, 600},
             {160, 60, 0, 30, -400, 300},
         }) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " at " << c.windowX << ", " << c.windowY);
        auto at = Lib::stage()->stagePoint(c.windowX, c.windowY, c.width, c.height);
        EXPECT_NEAR(at.x, c.stageX, 1e-9);
        EXPECT_NEAR(at.y, c.stageY, 1e-9);
    }
}

// A press on the window pixels where an object is drawn reaches that object,
// in windows scaled, letterboxed, both or neither.
TEST_F(DisplayDrawing, APressWhereAnObjectIsDrawnReachesIt) {
    Lib::stage()->setScaleMode(nme::StageScaleMode::SHOW_ALL);
    Lib::stage()->setAlign(nme::StageAlign::TOP);
    struct Box {
        double x, y, width, height;
        std::uint32_t color;
    };
    // Near the left edge, the top right corner and the bottom.
    const std::vector<Box> boxes{
        {75, 305, 50, 30, 0xFF0000}, {740, 20, 40, 40, 0x00FF00}, {380, 550, 40, 40, 0x0000FF}};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const Box& box : boxes) {
        sprites.push_back(addSprite(box.x, box.y));
        sprites.back()->graphics().beginFill(box.color);
        sprites.back()->graphics().drawRect(0, 0, box.width, box.height);
    }
    // The box that got the press, or -1 for the stage.
    int pressed = -1;
    Lib::stage()->addEventListener(nme::MouseEvent::MOUSE_DOWN, [&](nme::Event& event) {
        auto found = std::find_if(sprites.begin(), sprites.end(), [&](const auto& sprite) {
            return sprite.get() == event.target();
        });
        pressed = found == sprites.end() ? -1 : static_cast<int>(found - sprites.begin());
    });

    for (auto [width, height] :
         {std::pair{1400, 900}, std::pair{800, 600}, std::pair{600, 1000}, std::pair{240, 100}}) {
        Image image =
            draw("press " + std::to_string(width) + "x" + std::to_string(height), width, height);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << ", box " << i);
            auto shown = quillowan::testing::shownAt(image, boxes[i].color);
            ASSERT_TRUE(shown.has_value());
            auto at = Lib::stage()->stagePoint(shown->x, shown->y, width, height);
            pressed = -1;
            Lib::stage()->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, at.x, at.y);
            EXPECT_EQ(pressed, static_cast<int>(i));
        }
    }
}

}  // namespace
