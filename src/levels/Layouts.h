// The four playable layouts: each gives its walls and floors, its name, its
// entrance and its exit; everything else is Level's.
#pragma once

#include "levels/Level.h"

namespace quillowan::levels {

class Level1 : public Level {
  protected:
    // Protected, so only a derived class can construct a layout directly.
    Level1() = default;

  public:
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
    std::string name() override { return "The walking gene"; }
    // The exit's height follows the floor under x 650: 470 over this flat floor, and each unit the
    // floor rises lifts it 50 pixels.
    nape::Vec2 exit() override { return nape::Vec2(650, 470); }
    nape::Vec2 entrance() override { return nape::Vec2(100, 320); }
};

class Level2 : public Level {
  protected:
    Level2() = default;

  public:
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
    std::string name() override { return "A small step"; }
    // This right-hand floor is 0.5 units higher than Level1's, so 470 - 25 = 445.
    nape::Vec2 exit() override { return nape::Vec2(650, 445); }
    nape::Vec2 entrance() override { return nape::Vec2(100, 320); }
};

class Level3 : public Level {
  protected:
    Level3() = default;

  public:
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
    std::string name() override { return "Ascension"; }
    // The top step, k = 7, lies 3.5 units above the floor, so 470 - 175 = 295.
    nape::Vec2 exit() override { return nape::Vec2(650, 295); }
    nape::Vec2 entrance() override { return nape::Vec2(100, 220); }
};

class Level4 : public Level {
  protected:
    Level4() = default;

  public:
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
    std::string name() override { return "The pits"; }
    // The right-hand floor at 8.5 is 1.5 units up, so 470 - 75 = 395.
    nape::Vec2 exit() override { return nape::Vec2(650, 395); }
    nape::Vec2 entrance() override { return nape::Vec2(100, 220); }
};

}  // namespace quillowan::levels
