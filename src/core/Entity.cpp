/*
 * Manages the lifecycle of a game object that pairs one physics body with one stage sprite. init
 * builds the body from the subclass's shapes() and draws the sprite in color(), then adds both to
 * Main::space and Main::stage, so those must exist first. The active flag makes init and destroy
 * no-ops when repeated. update then keeps the sprite on the body's pose, and rebuild swaps in a
 * fresh body without losing the body's velocity.
 */
#include "core/Entity.h"

#include <numbers>

#include "core/Main.h"

namespace quillowan {

Entity::Entity(nape::Vec2 position, double rotation, nape::BodyType bodyType)
    : x(position.x),
      y(position.y),
      rotation(rotation),
      bodyType(bodyType),
      drawColor(0),
      active(false) {}

void Entity::update() {
    x = body->position().x;
    sprite->setX(x);
    y = body->position().y;
    sprite->setY(y);
    rotation = body->rotation();
    // The body's rotation is in radians and the sprite's is in degrees, so pi/2 becomes 90.
    sprite->setRotation(rotation * 180 / std::numbers::pi);
}

void Entity::rebuild() {
    // The velocity is read before destroy, because init replaces body with a new one that starts
    // at rest.
    const nape::Vec2 velocity = body->velocity().copy();
    destroy();
    init();
    body->setVelocity(velocity);
    // The new sprite is made at the origin and init never moves it, so this call places it at the
    // body's pose.
    update();
}

void Entity::destroy() {
    // The guard lets destroy be called twice, or before init, without touching a null body or
    // sprite.
    if (!active) return;
    body->setSpace(nullptr);
    Main::stage->removeChild(sprite);
    active = false;
}

std::shared_ptr<Entity> ownerOf(nape::Body& body) {
    // A weak pointer here means the body does not keep its entity alive; a missing key or an
    // expired owner both give nullptr.
    const auto* obj = body.userData().get<std::weak_ptr<Entity>>("obj");
    return obj ? obj->lock() : nullptr;
}

void Entity::init() {
    // Re-entering on a live entity does nothing, so rebuild must destroy before it calls init.
    if (active) return;
    sprite = std::make_shared<nme::Sprite>();
    g = &sprite->graphics();
    body = std::make_shared<nape::Body>(bodyType);
    body->setPosition(nape::Vec2(x, y));
    body->setRotation(rotation);
    // weak_from_this is empty unless this entity is owned by a shared_ptr, and then ownerOf finds
    // nothing for the body.
    body->userData()["obj"] = weak_from_this();
    shapeArray = shapes();
    for (const auto& shape : shapeArray) body->shapes().add(shape);
    drawColor = color();
    drawShapes();
    body->setSpace(Main::space);
    // Index 0 puts the new sprite beneath everything already on the stage.
    Main::stage->addChildAt(sprite, 0);
    active = true;
}

void Entity::drawShapes() {
    for (std::size_t i = 0; i < shapeArray.size(); ++i) {
        const auto& shape = shapeArray[i];
        g->beginFill(drawColor, 1);
        if (shape->isCircle()) {
            const auto& circle = static_cast<const nape::Circle&>(*shape);
            g->drawCircle(circle.localCOM().x, circle.localCOM().y, circle.radius());
        } else if (shape->isPolygon()) {
            // The fill closes the figure; no segment back to the first vertex.
            const auto& verts = static_cast<const nape::Polygon&>(*shape).localVerts();
            // An empty polygon is skipped after its beginFill, so it draws nothing.
            if (verts.empty()) continue;
            g->moveTo(verts[0].x, verts[0].y);
            for (std::size_t v = 1; v < verts.size(); ++v) g->lineTo(verts[v].x, verts[v].y);
        }
    }
}

// By default an entity is drawn black and its body has no shapes.
std::uint32_t Entity::color() {
    return 0;
}

std::vector<std::shared_ptr<nape::Shape>> Entity::shapes() {
    return {};
}

}  // namespace quillowan
