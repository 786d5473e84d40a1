// The goal of a level: a static green zone that collides with nothing and is
// sensed only by a kitten's main body, which is then saved.
#pragma once

#include <memory>

#include "core/Entity.h"

namespace quillowan::levels {

class Exit : public Entity {
  public:
    Exit(nape::Vec2 position, std::shared_ptr<nape::InteractionFilter> filter);

    std::shared_ptr<nape::InteractionFilter> filter;

    void init() override;
    std::uint32_t color() override;
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
};

}  // namespace quillowan::levels
