/*
 * Parts tied to a kitten by a weak link take its colour, or 0 once it is gone, and pass presses to
 * its mouseDown.
 */
#include "kittens/BodyPart.h"

#include "kittens/Kitten.h"

namespace quillowan::bodypart {

std::uint32_t colorOf(const std::weak_ptr<Kitten>& kitten) {
    const auto owner = kitten.lock();
    return owner ? owner->color() : 0;
}

void forwardPresses(nme::Sprite& sprite, const std::weak_ptr<Kitten>& kitten) {
    sprite.addEventListener(nme::MouseEvent::MOUSE_DOWN, [kitten](nme::Event& event) {
        if (auto owner = kitten.lock()) owner->mouseDown(static_cast<nme::MouseEvent&>(event));
    });
}

}  // namespace quillowan::bodypart
