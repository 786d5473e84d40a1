/*
 * A head is three shapes sharing one nearly weightless material: a circle of radius r and two
 * triangular ears above it; its colour and its presses come from the kitten.
 */
#include "kittens/Head.h"

#include <cmath>

#include "kittens/BodyPart.h"
#include "kittens/Kitten.h"

namespace quillowan {

Head::Head(nape::Vec2 pos, int r, const std::shared_ptr<Kitten>& kitten)
    : Entity(pos, 0, nape::BodyType::DYNAMIC), r(r), kitten(kitten) {}

void Head::init() {
    Entity::init();
    bodypart::forwardPresses(*sprite, kitten);
}

std::uint32_t Head::color() {
    return bodypart::colorOf(kitten);
}

std::vector<std::shared_ptr<nape::Shape>> Head::shapes() {
    // A copy, so lowering the density here leaves the body and legs, which use the kitten's own
    // material, unchanged.
    auto material = kitten.lock()->material->copy();
    material->density = 0.01;
    // A point at angle a and distance d; negative angles point upward.
    const auto at = [](double a, double d) { return nape::Vec2(std::cos(a) * d, std::sin(a) * d); };
    const double radius = r;
    // Each ear has two corners on the circle and a tip at 1.8 radii, all near straight up (-pi/2
    // is about -1.57).
    auto ear1 = std::make_shared<nape::Polygon>(
        std::vector<nape::Vec2>{at(-1.4, radius), at(-2.0, radius), at(-1.9, 1.8 * radius)},
        material);
    auto ear2 = std::make_shared<nape::Polygon>(
        std::vector<nape::Vec2>{at(-1.6, radius), at(-2.2, radius), at(-2.1, 1.8 * radius)},
        material);
    auto face = std::make_shared<nape::Circle>(radius, nape::Vec2(0, 0), material);
    return {ear1, ear2, face};
}

}  // namespace quillowan
