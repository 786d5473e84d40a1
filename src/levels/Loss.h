// The loss screen: one message on the stage for 200 ticks, then the game
// starts again at the first level. It has no body, no exit and no kitten
// lists.
#pragma once

#include <optional>
#include <string>

#include "levels/Level.h"

namespace quillowan::levels {

class Loss : public Level {
  protected:
    // Without a message the screen reads "Lost.".
    explicit Loss(std::optional<std::string> message);

  public:
    int timer;
    std::string message;
    std::shared_ptr<nme::TextField> lossLabel;

    void update() override;
    void destroy() override;
    void init() override;
    std::string name() override { return ""; }
};

}  // namespace quillowan::levels
