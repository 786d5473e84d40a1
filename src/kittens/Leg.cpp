#include "kittens/Leg.h"

#include "kittens/BodyPart.h"
#include "kittens/Kitten.h"

namespace quillowan {

Leg::Leg(nape::Vec2 pos, const std::shared_ptr<Kitten>& kitten)
    : Entity(pos, 0, nape::BodyType::DYNAMIC), h(9), w(2), kitten(kitten) {}

void Leg::init() {
    Entity::init();
    bodypart::forwardPresses(*sprite, kitten);
}

std::uint32_t Leg::color() {
    return bodypart::colorOf(kitten);
}

std::vector<std::shared_ptr<nape::Shape>> Leg::shapes() {
    // The kitten's own material object: a leg weighs as the kitten's density gene says.
    return {std::make_shared<nape::Polygon>(nape::Polygon::box(w, h), kitten.lock()->material)};
}

}  // namespace quillowan
