/*
 * Each drop is a small dynamic circle that lives a random number of ticks and is flung up and
 * sideways when initialised; init adds it to the shared list, updateAll ticks every listed drop,
 * and cleanAll destroys them all and starts an empty list.
 */
#include "kittens/Blood.h"

#include "core/Random.h"

namespace quillowan {

Blood::Blood(nape::Vec2 pos) : Entity(pos, 0, nape::BodyType::DYNAMIC), counter(100) {}

void Blood::update() {
    Entity::update();
    counter = counter - 1;
    if (counter <= 0) destroy();
}

void Blood::init() {
    Entity::init();
    // The constructor's 100 becomes 50 to 150 ticks: a draw of 0.25 gives (0.25 + 0.5) * 100 = 75.
    counter = (Random::next() + 0.5) * counter;
    body->setVelocityY(Random::next() * -500);
    body->setVelocityX(Random::next() * 500 - 250);
    if (bloods) bloods->push_back(std::static_pointer_cast<Blood>(shared_from_this()));
}

std::uint32_t Blood::color() {
    return 0xFF0000;
}

std::vector<std::shared_ptr<nape::Shape>> Blood::shapes() {
    return {std::make_shared<nape::Circle>(2 * Random::next() + 0.5)};
}

void Blood::updateAll() {
    if (!bloods) bloods = std::make_shared<std::vector<std::shared_ptr<Blood>>>();
    for (const auto& drop : *bloods) drop->update();
}

void Blood::cleanAll() {
    if (bloods) {
        for (const auto& drop : *bloods) drop->destroy();
    }
    bloods = std::make_shared<std::vector<std::shared_ptr<Blood>>>();
}

}  // namespace quillowan
