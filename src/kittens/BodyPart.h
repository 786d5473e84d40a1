// What a kitten's head and legs share: their colour is the kitten's. A press
// on any of the kitten's sprites, its body's included, goes to the kitten.
#pragma once

#include <cstdint>
#include <memory>

#include "display/Display.h"

namespace quillowan {

class Kitten;

namespace bodypart {

std::uint32_t colorOf(const std::weak_ptr<Kitten>& kitten);
void forwardPresses(nme::Sprite& sprite, const std::weak_ptr<Kitten>& kitten);

}  // namespace bodypart
}  // namespace quillowan
