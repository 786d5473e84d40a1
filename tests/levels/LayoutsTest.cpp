/*
 * Checks that each of the five levels built by Main::init yields exactly the expected rectangles,
 * in the order shapes() gives them, each with its ground flag. rectOf reduces a polygon to its
 * bounding box plus the shape's isGround flag. It poisons anything that is not a four-cornered box
 * with a NaN left edge, so such a shape never equals any expected Rect. The test also calls
 * shapes() a second time and requires new shape objects that describe the same rectangles.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"

namespace quillowan::testing {

using levels::Level;

namespace {

// A rectangle of a layout in stage pixels, and whether kittens stand on it.
struct Rect {
    double left, top, right, bottom;
    bool isGround;
    // The defaulted equality compares all five fields, and a NaN left edge makes it false even
    // against the same Rect.
    bool operator==(const Rect&) const = default;
};

// This lets gtest print both vectors of Rects when EXPECT_EQ fails, so a wrong rectangle shows its
// edges and its flag.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(x " << r.left << "-" << r.right << ", y " << r.top << "-" << r.bottom
               << (r.isGround ? ", ground)" : ", not ground)");
}

// The rectangle a level shape covers: exactly the four corners of an
// axis-aligned box, or nothing that compares equal to one.
Rect rectOf(nape::Shape& shape) {
    // The cast takes every level shape to be a polygon.
    const auto& verts = static_cast<const nape::Polygon&>(shape).localVerts();
    // The bounds start at ±1e9, so the first vertex replaces all four; isGround stays false until
    // the flag is read.
    Rect r{1e9, 1e9, -1e9, -1e9, false};
    for (const auto& v : verts) {
        r.left = std::min(r.left, v.x);
        r.top = std::min(r.top, v.y);
        r.right = std::max(r.right, v.x);
        r.bottom = std::max(r.bottom, v.y);
    }
    // A vertex is a corner when both of its coordinates lie on the box's edges; for the floor (0,
    // 500)-(800, 600), all four vertices pass.
    const auto isCorner = [&r](const nape::Vec2& v) {
        return (v.x == r.left || v.x == r.right) && (v.y == r.top || v.y == r.bottom);
    };
    // A triangle, or a slanted quad whose vertices miss the corners, gets NaN and fails every
    // comparison, showing as nan in the printout.
    if (verts.size() != 4 || !std::all_of(verts.begin(), verts.end(), isCorner)) r.left = NAN;
    const bool* flag = shape.userData().get<bool>("isGround");
    // A missing flag and a false one both give not ground.
    r.isGround = flag && *flag;
    return r;
}

}  // namespace

using LayoutsTest = GameTest;

// Every wall, floor, step, platform and pit side of the five levels the game
// plays, in the order each level's shapes() gives them.
TEST_F(LayoutsTest, EveryRectangleOfEveryLevelStandsWhereItShould) {
    // These three sit outside the floors and are never ground.
    const Rect leftWall{0, 0, 50, 600, false}, rightWall{750, 0, 800, 600, false},
        roof{0, 0, 800, 50, false};
    const struct {
        const char* name;
        std::vector<Rect> shapes;
    } cases[] = {
        {"The walking gene", {leftWall, rightWall, roof, {0, 500, 800, 600, true}}},
        {"A small step",
         {leftWall, rightWall, roof, {0, 500, 400, 600, true}, {350, 475, 800, 600, true}}},
        {"Ascension",
         {leftWall,
          rightWall,
          roof,
          {0, 500, 800, 600, true},
          {150, 475, 900, 500, true},
          {200, 450, 900, 475, true},
          {250, 425, 900, 450, true},
          {300, 400, 900, 425, true},
          {350, 375, 900, 400, true},
          {400, 350, 900, 375, true},
          {450, 325, 900, 350, true}}},
        {"The pits",
         {leftWall,
          rightWall,
          roof,
          {0, 425, 250, 625, true},
          {200, 550, 400, 600, true},
          {350, 425, 750, 625, true},
          {200, 450, 250, 550, false},
          {350, 450, 400, 550, false}}},
        {"", {roof, {0, 550, 800, 600, true}}},
    };
    // Main::init builds Level::levels; the fifth entry has an empty name and only a roof and a
    // floor.
    Main::init();
    ASSERT_EQ(Level::levels.size(), std::size(cases));
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& level = Level::levels[n];
        // The trace shows the level number 1 to 5, not the index.
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(level->name(), cases[n].name);
        const auto shapes = level->shapes();
        std::vector<Rect> rects;
        for (const auto& shape : shapes) rects.push_back(rectOf(*shape));
        EXPECT_EQ(rects, cases[n].shapes);
        const auto again = level->shapes();
        ASSERT_EQ(again.size(), shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // This compares the shared_ptr addresses, so a call that returned cached shapes would
            // fail here.
            EXPECT_NE(again[i], shapes[i]) << "every call builds new shapes";
            EXPECT_EQ(rectOf(*again[i]), rects[i]);
        }
    }
}

}  // namespace quillowan::testing
