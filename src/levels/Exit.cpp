#include "levels/Exit.h"

namespace quillowan::levels {

Exit::Exit(nape::Vec2 position, std::shared_ptr<nape::InteractionFilter> filter)
    : Entity(position, 0, nape::BodyType::STATIC), filter(std::move(filter)) {}

void Exit::init() {
    Entity::init();
    // No step runs between entering the world and taking this filter, so the
    // exit never interacts under the default one.
    body->setShapeFilters(filter);
    Entity::update();
}

std::uint32_t Exit::color() {
    return 0x00FF00;
}

std::vector<std::shared_ptr<nape::Shape>> Exit::shapes() {
    return {std::make_shared<nape::Polygon>(nape::Polygon::rect(-15, -25, 30, 60))};
}

}  // namespace quillowan::levels
