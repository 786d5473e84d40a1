#include "kittens/Blood.h"

namespace quillowan {

Blood::Blood(nape::Vec2 pos) : Entity(pos, 0, nape::BodyType::DYNAMIC), counter(100) {}

void Blood::updateAll() {}

void Blood::cleanAll() {}

}  // namespace quillowan
