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

DisplayObject* Sprite::hitTest(double px, double py) {
    if (!visible()) return nullptr;
    // Children lie on top of the sprite's own drawing.
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(px, py)) return hit;
    double lx, ly;
    toLocal(px, py, lx, ly);
    return graphics_.impl().covers(lx, ly) ? this : nullptr;
}

void Sprite::render(Renderer& renderer) {
    if (!visible()) return;
    Renderer::Local local(renderer, *this);
    graphics_.impl().draw(renderer);
    for (const auto& child : children_) child->render(renderer);
}

}  // namespace nme
