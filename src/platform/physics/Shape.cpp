#include "Shape.h"

#include "Impl.h"
// Needs chipmunk.h first, which Impl.h brings.
#include <chipmunk/chipmunk_unsafe.h>

namespace nape {

namespace {

// A shape's own default filter and material, made together: the collision
// handler reads both on every contact.
struct Defaults {
    InteractionFilter filter;
    Material material;
};

}  // namespace

Shape::Impl::~Impl() {
    if (!shape) return;
    if (cpSpace* space = cpShapeGetSpace(shape)) cpSpaceRemoveShape(space, shape);
    cpShapeFree(shape);
}

void Shape::Impl::adopt(cpShape* made) {
    shape = made;
    cpShapeSetUserData(shape, this);
    // Chipmunk's categories and masks let every pair through: the layer's own
    // rule decides each pair in the collision handler.
    cpShapeSetFilter(shape, CP_SHAPE_FILTER_ALL);
    if (self.isCircle()) {
        outline = {cpCircleShapeGetOffset(shape)};
    } else {
        for (int i = 0; i < cpPolyShapeGetCount(shape); ++i)
            outline.push_back(cpPolyShapeGetVert(shape, i));
    }
    applyDensity();
}

void Shape::Impl::reshape(const cpTransform& frame) {
    // A rigid map keeps a polygon convex and its winding, so the corners are
    // put back as they are; the identity gives back the very outline made.
    std::vector<cpVect> placed;
    placed.reserve(outline.size());
    for (const cpVect p : outline) placed.push_back(cpTransformPoint(frame, p));
    if (self.isCircle()) {
        cpCircleShapeSetOffset(shape, placed[0]);
    } else {
        cpPolyShapeSetVertsRaw(shape, static_cast<int>(placed.size()), placed.data());
    }
}

void Shape::Impl::applyDensity() {
    if (bodyImpl) bodyImpl->splitAllWelds();
    cpShapeSetDensity(shape, material->density / 1000);
    if (bodyImpl) bodyImpl->refreshMass();
}

void Shape::Impl::attachTo(Body* owner) {
    cpShapeSetBody(shape, owner->impl().body);
    cpShapeSetFilter(shape, owner->impl().shapeFilter());
    body = owner->weak_from_this();
    bodyImpl = &owner->impl();
    dynamic = bodyImpl->dynamic;
}

void Shape::Impl::detach() {
    if (cpSpace* space = cpShapeGetSpace(shape)) cpSpaceRemoveShape(space, shape);
    cpShapeSetBody(shape, nullptr);
    cpShapeSetFilter(shape, CP_SHAPE_FILTER_ALL);
    body.reset();
    bodyImpl = nullptr;
    dynamic = false;
}

Shape::Shape(bool circle, std::shared_ptr<Material> material,
             std::shared_ptr<InteractionFilter> filter)
    : circle_(circle), impl_(std::make_unique<Impl>(*this)) {
    std::shared_ptr<Defaults> defaults;
    if (!material || !filter) defaults = std::make_shared<Defaults>();
    material_ =
        material ? std::move(material) : std::shared_ptr<Material>(defaults, &defaults->material);
    filter_ = filter ? std::move(filter)
                     : std::shared_ptr<InteractionFilter>(defaults, &defaults->filter);
    impl_->material = material_.get();
    impl_->filter = filter_.get();
}

Shape::~Shape() = default;

bool Shape::isCircle() const {
    return circle_;
}

bool Shape::isPolygon() const {
    return !circle_;
}

std::shared_ptr<Body> Shape::body() const {
    return impl_->body.lock();
}

void Shape::setMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
    impl_->material = material_.get();
    impl_->applyDensity();
}

void Shape::setFilter(std::shared_ptr<InteractionFilter> filter) {
    filter_ = filter ? std::move(filter) : std::make_shared<InteractionFilter>();
    impl_->filter = filter_.get();
}

double Shape::area() const {
    return cpShapeGetArea(impl_->shape);
}

}  // namespace nape
