/*
 * Each level's shapes are the shared walls and roof plus its own floors, with every shape tagged
 * through userData as ground or not.
 */
#include "levels/Layouts.h"

namespace quillowan::levels {

namespace {

using Shapes = std::vector<std::shared_ptr<nape::Shape>>;

// The tag lets code that reads isGround tell floors apart from side walls; the vector is taken by
// value and handed back.
Shapes flagged(Shapes shapes, bool isGround) {
    for (const auto& shape : shapes) shape->userData()["isGround"] = isGround;
    return shapes;
}

Shapes joined(Shapes first, const Shapes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

Shapes Level1::shapes() {
    Shapes ground = flagged({wall(0, 10, 16, 2)}, true);
    return joined(wallsAndRoof(), ground);
}

Shapes Level2::shapes() {
    Shapes ground = flagged({wall(0, 10, 8, 2), wall(7, 9.5, 9, 2.5)}, true);
    return joined(wallsAndRoof(), ground);
}

Shapes Level3::shapes() {
    // A floor and seven steps, each 50 pixels further right and 25 higher,
    // all running on through the right wall.
    Shapes ground = {wall(0, 10, 16, 2)};
    // Halving k gives half-unit rises: k = 3 gives wall(5, 8.5, 13, 0.5).
    for (int k = 1; k <= 7; ++k) ground.push_back(wall(2 + k, 10 - k / 2.0, 16 - k, 0.5));
    return joined(wallsAndRoof(), flagged(ground, true));
}

Shapes Level4::shapes() {
    Shapes ground = flagged({wall(0, 8.5, 5, 4), wall(4, 11, 4, 1), wall(7, 8.5, 8, 4)}, true);
    // The inner sides of the pit are tagged false, unlike the floors around them.
    Shapes pitSides = flagged({wall(4, 9, 1, 2), wall(7, 9, 1, 2)}, false);
    return joined(joined(wallsAndRoof(), ground), pitSides);
}

}  // namespace quillowan::levels
