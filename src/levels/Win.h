// The victory level after the fourth: a floor without side walls, the victory
// text, a clock that never runs out, a kitten let out every 10 ticks, and
// kittens that leave the stage sideways put back at the entrance.
#pragma once

#include "levels/Level.h"

namespace quillowan::levels {

class Win : public Level {
  protected:
    Win() = default;

  public:
    std::shared_ptr<nme::TextField> winLabel;

    void update() override;
    void destroy() override;
    void init() override;
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
    std::string name() override { return ""; }
    // Beyond the right edge of the stage, out of any kitten's reach.
    nape::Vec2 exit() override { return nape::Vec2(1000, 1000); }
    nape::Vec2 entrance() override { return nape::Vec2(400, 100); }
};

}  // namespace quillowan::levels
