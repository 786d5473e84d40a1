// One of a kitten's legs: a thin box hung from the body on a pivot, an angle
// limit and a motor. A press on it selects its kitten.
#pragma once

#include <memory>

#include "core/Entity.h"

namespace quillowan {

class Kitten;

class Leg : public Entity {
  public:
    Leg(nape::Vec2 pos, const std::shared_ptr<Kitten>& kitten);

    int h;
    int w;
    std::shared_ptr<nape::MotorJoint> motor;
    std::weak_ptr<Kitten> kitten;

    void init() override;
    std::uint32_t color() override;
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;
};

}  // namespace quillowan
