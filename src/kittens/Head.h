// A kitten's head: a circle with two triangular ears, nearly weightless,
// welded above the right-hand end of the body. A press on it selects its kitten.
#pragma once

#include <memory>

#include "core/Entity.h"

namespace quillowan {

class Kitten;

class Head : public Entity {
  public:
    Head(nape::Vec2 pos, int r, const std::shared_ptr<Kitten>& kitten);

    int r;
    std::weak_ptr<Kitten> kitten;

    void init() override;
    std::uint32_t color() override;
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
};

}  // namespace quillowan
