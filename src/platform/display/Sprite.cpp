/*
 * A sprite draws and hit-tests its own part through its Graphics' implementation. Its width and
 * height come from detail::parentBounds rather than a stored size.
 */
#include "Sprite.h"

#include "detail/GraphicsImpl.h"
#include "detail/Renderer.h"

namespace nme {

Sprite::Sprite() = default;

double Sprite::width() const {
    return detail::parentBounds(*this).width();
}

double Sprite::height() const {
    return detail::parentBounds(*this).height();
}

void Sprite::renderOwn(Renderer& renderer) {
    graphics_.impl().draw(renderer);
}

bool Sprite::coversOwn(double lx, double ly) const {
    return graphics_.impl().covers(lx, ly);
}

}  // namespace nme
