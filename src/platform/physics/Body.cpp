/*
 * Keeps each game body in step with its Chipmunk body, also when welds merge several bodies onto
 * one Chipmunk body carried by a host. Impl sums the body's own mass from its shapes, then adds
 * its guests' to what Chipmunk simulates, and reads position, angle and velocity through the host
 * and the guest's frame. Writes to a guest split its weld first. Entering and leaving a world move
 * the body and its shapes in and out of the space, refresh the mass and make every attached
 * constraint resimulate.
 */
#include "Body.h"

#include <algorithm>
#include <atomic>

#include "Impl.h"
// For direct access to the forces on the bodies a host carries.
#include <chipmunk/chipmunk_structs.h>

namespace nape {

namespace {

// A dynamic body without shapes (or with massless ones) still needs a mass
// and a moment: Chipmunk refuses to simulate a body without them.
constexpr double kBareMass = 0.001;
constexpr double kBareMoment = 0.001;

std::uint64_t nextBodyId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Body::Impl::Impl(Body& self, cpBody* body)
    : self(self), body(body), dynamic(self.type_ == BodyType::DYNAMIC), id(nextBodyId()) {
    cpBodySetUserData(body, this);
    // The world moves its bodies itself, after the velocity solver (Space.cpp).
    if (dynamic) cpBodySetPositionUpdateFunc(body, [](cpBody*, cpFloat) {});
}

Body::Impl::~Impl() {
    cpBodyFree(body);
}

void Body::Impl::refreshMass() {
    // Static bodies keep what Chipmunk reports for them: no shape sum, no welds.
    if (!dynamic) {
        mass = cpBodyGetMass(body);
        moment = cpBodyGetMoment(body);
        return;
    }
    // The same sums Chipmunk makes over the shapes it has linked.
    MassSum own;
    for (const auto& shape : self.shapes_) {
        cpShape* part = shape->impl().shape;
        own.add(cpShapeGetMass(part), cpShapeGetMoment(part), cpShapeGetCenterOfGravity(part));
    }
    // Shapes with no mass, or no shapes at all, fall back to the bare values, so mass and moment
    // are never zero or negative.
    if (own.mass <= 0 || own.moment <= 0) own = {kBareMass, kBareMoment, cpvzero};
    // mass, moment and cog stay the body's own; guests go only into what Chipmunk simulates, their
    // centres carried into host coordinates by guestFrame, so their own mass must be refreshed
    // first.
    mass = own.mass;
    moment = own.moment;
    cog = own.cog;
    for (const WeldJoint::Impl* weld : welds.asHost) {
        const Body::Impl& guest = *weld->guest;
        own.add(guest.mass, guest.moment, cpTransformPoint(weld->guestFrame, guest.cog));
    }
    simulateMass(own);
}

void Body::Impl::simulateMass(const MassSum& sum) {
    // Moving the centre of mass must not move the body's origin.
    const cpVect origin = cpBodyGetPosition(body);
    cpBodySetMass(body, sum.mass);
    cpBodySetMoment(body, sum.moment);
    cpBodySetCenterOfGravity(body, sum.cog);
    cpBodySetPosition(body, origin);
}

void Body::Impl::reindexIfStatic() {
    // Chipmunk does not reindex a static body's shapes when it moves, so queries would find them
    // at the old place; outside a world there is no index.
    if (!dynamic && world) cpSpaceReindexShapesForBody(world->space, body);
}

cpShapeFilter Body::Impl::shapeFilter() const {
    // Chipmunk never collides shapes that share a nonzero group, so the group's address serves as
    // one for every body ignoring it.
    const cpGroup group = ignoring ? reinterpret_cast<cpGroup>(ignoring) : CP_NO_GROUP;
    return cpShapeFilterNew(group, CP_ALL_CATEGORIES, CP_ALL_CATEGORIES);
}

void Body::Impl::prepareStep() {
    // Keeps hasTags equal to tagged().
    if (tagged() != hasTags) hasTags = !hasTags;
    if (hosting()) gatherLoads();
    const InteractionGroup* shared = group();
    const InteractionGroup* wanted = shared && shared->ignore ? shared : nullptr;
    // Filters are rewritten only when the ignoring group changes, not on every step.
    if (wanted == ignoring) return;
    ignoring = wanted;
    for (const auto& shape : self.shapes_) cpShapeSetFilter(shape->impl().shape, shapeFilter());
}

cpBody* Body::Impl::simulatedBy() const {
    // A welded guest has no motion of its own: it rides on its host's Chipmunk body.
    return welds.asGuest ? welds.asGuest->host->body : body;
}

cpTransform Body::Impl::frame() const {
    return welds.asGuest ? welds.asGuest->guestFrame : cpTransformIdentity;
}

cpVect Body::Impl::worldCog() const {
    // The own centre goes through the guest's frame into host coordinates, then into the world;
    // unwelded, the frame is the identity.
    return cpBodyLocalToWorld(simulatedBy(), cpTransformPoint(frame(), cog));
}

cpVect Body::Impl::origin() const {
    const cpTransform place = frame();
    return cpBodyLocalToWorld(simulatedBy(), cpv(place.tx, place.ty));
}

double Body::Impl::angle() const {
    return cpBodyGetAngle(simulatedBy()) + (welds.asGuest ? welds.asGuest->guestTurn : 0);
}

cpVect Body::Impl::velocity() const {
    // Chipmunk's velocity is that of the simulated centre; merged, that centre is the whole's, so
    // the own centre's velocity is taken as the point velocity there.
    if (!welds.asGuest && !hosting()) return cpBodyGetVelocity(body);
    return cpBodyGetVelocityAtWorldPoint(simulatedBy(), worldCog());
}

void Body::Impl::setVelocity(cpVect v) {
    // The host's Chipmunk body moves with the centre of mass of the whole.
    if (hosting()) v = cpvadd(v, cpvsub(cpBodyGetVelocity(body), velocity()));
    cpBodySetVelocity(body, v);
}

void Body::Impl::setAngularVel(double angularVel) {
    // A turn set on a host leaves its own centre's velocity as it was.
    const cpVect own = velocity();
    cpBodySetAngularVelocity(body, angularVel);
    // On a host, a new spin changes the own centre's speed, so it is set back.
    if (hosting()) setVelocity(own);
}

void Body::Impl::splitAllWelds() {
    splitFromHost();
    while (hosting()) welds.asHost.back()->split();
}

void Body::Impl::splitFromHost() {
    if (welds.asGuest) welds.asGuest->split();
}

void Body::Impl::gatherLoads() {
    // Each force acts at its own body's centre of mass; off the centre of
    // the whole, it also turns it.
    const cpVect centre = body->p;
    cpVect force = body->f;
    // Example: a force (0, 10) at an own centre 2 units right of the centre adds torque 2*10 - 0*0
    // = 20.
    double torque = body->t + cpvcross(cpvsub(worldCog(), centre), body->f);
    for (const WeldJoint::Impl* weld : welds.asHost) {
        cpBody* own = weld->guest->body;
        force = cpvadd(force, own->f);
        torque += own->t + cpvcross(cpvsub(weld->guest->worldCog(), centre), own->f);
        // Guest loads are cleared once moved onto the host, so they are not counted twice.
        own->f = cpvzero;
        own->t = 0;
    }
    body->f = force;
    body->t = torque;
}

void Body::Impl::enterWorld(Space::Impl& into) {
    world = &into;
    cpSpaceAddBody(into.space, body);
    for (const auto& shape : self.shapes_) cpSpaceAddShape(into.space, shape->impl().shape);
    // Runs after the shapes are linked, so the whole's mass, guests included, is what Chipmunk
    // simulates.
    refreshMass();
    for (Constraint* joint : constraints) joint->impl().resimulate();
}

// A joint on a body outside its world holds nothing until the body is back.
void Body::Impl::leaveWorld() {
    if (!world) return;
    // Welds split before anything leaves; world is cleared before joints resimulate, so they see
    // the body outside.
    splitAllWelds();
    Space::Impl& from = *world;
    world = nullptr;
    for (Constraint* joint : constraints) joint->impl().resimulate();
    for (const auto& shape : self.shapes_) cpSpaceRemoveShape(from.space, shape->impl().shape);
    cpSpaceRemoveBody(from.space, body);
    from.forget(this);
    refreshMass();
}

void Body::ShapeList::add(std::shared_ptr<Shape> shape) {
    // A null shape, or one already on this body, changes nothing.
    if (!shape) return;
    Body& owner = *owner_;
    Shape::Impl& part = shape->impl();
    if (part.bodyImpl == owner.impl_.get()) return;
    // Both bodies' welds split because both masses are about to change; the shape leaves its old
    // list and body before joining this one.
    owner.impl_->splitAllWelds();
    if (auto previous = shape->body()) {
        previous->impl_->splitAllWelds();
        std::erase(previous->shapes_.items_, shape);
        part.detach();
        previous->impl_->refreshMass();
    }
    items_.push_back(shape);
    part.attachTo(&owner);
    // Outside a world the shape enters the space later, with the body, in enterWorld.
    if (owner.impl_->world) cpSpaceAddShape(owner.impl_->world->space, part.shape);
    owner.impl_->refreshMass();
}

void Body::CbTypeList::add(std::shared_ptr<CbType> type) {
    // Null and repeated tags are skipped; tags match by pointer.
    if (type && !has(type)) items_.push_back(std::move(type));
}

bool Body::CbTypeList::has(const std::shared_ptr<CbType>& type) const {
    return std::find(items_.begin(), items_.end(), type) != items_.end();
}

Body::Body(BodyType type)
    : type_(type),
      impl_(std::make_unique<Impl>(
          *this, type == BodyType::STATIC ? cpBodyNewStatic() : cpBodyNew(0, 0))) {
    shapes_.owner_ = this;
    impl_->refreshMass();
}

Body::~Body() {
    // A body dies only outside any world (a world holds its bodies), but its
    // shapes may live on in the game's hands.
    for (const auto& shape : shapes_) shape->impl().detach();
}

Vec2 Body::position() const {
    return fromCp(impl_->origin());
}

void Body::setPosition(Vec2 position) {
    impl_->splitFromHost();
    // On a host this moves every guest too, since they ride on its Chipmunk body.
    cpBodySetPosition(impl_->body, toCp(position));
    impl_->reindexIfStatic();
}

double Body::rotation() const {
    return impl_->angle();
}

void Body::setRotation(double rotation) {
    impl_->splitFromHost();
    // Chipmunk turns a body about its centre of mass; the game turns it about
    // its origin.
    const cpVect origin = cpBodyGetPosition(impl_->body);
    cpBodySetAngle(impl_->body, rotation);
    cpBodySetPosition(impl_->body, origin);
    impl_->reindexIfStatic();
}

Vec2 Body::velocity() const {
    return fromCp(impl_->velocity());
}

void Body::setVelocity(Vec2 velocity) {
    impl_->splitFromHost();
    impl_->setVelocity(toCp(velocity));
}

void Body::setVelocityX(double vx) {
    setVelocity({vx, velocity().y});
}

void Body::setVelocityY(double vy) {
    setVelocity({velocity().x, vy});
}

double Body::angularVel() const {
    return cpBodyGetAngularVelocity(impl_->simulatedBy());
}

void Body::setAngularVel(double angularVel) {
    impl_->splitFromHost();
    impl_->setAngularVel(angularVel);
}

double Body::torque() const {
    // On a guest, a torque waits on its own Chipmunk body until the host's gatherLoads moves it
    // over.
    return cpBodyGetTorque(impl_->body);
}

void Body::setTorque(double torque) {
    cpBodySetTorque(impl_->body, torque);
}

void Body::applyLocalForce(Vec2 force) {
    cpBodySetForce(impl_->body, cpvadd(cpBodyGetForce(impl_->body), toCp(force)));
}

double Body::mass() const {
    // The body's own mass, without welded guests.
    return impl_->mass;
}

double Body::inertia() const {
    return impl_->moment;
}

void Body::setShapeFilters(std::shared_ptr<InteractionFilter> filter) {
    for (const auto& shape : shapes_) shape->setFilter(filter);
}

void Body::setSpace(std::shared_ptr<Space> space) {
    // A body of a live compound changes world only through the compound, which calls enterSpace.
    if (compound_.lock()) {
        throw Error(
            "Cannot set the space of a Body belonging to a Compound, only the root Compound "
            "space can be set");
    }
    enterSpace(space);
}

void Body::enterSpace(const std::shared_ptr<Space>& space) {
    auto previous = space_.lock();
    // Re-entering the same world does nothing; moving between worlds leaves the old one fully
    // first.
    if (previous == space) return;
    auto self = shared_from_this();
    if (previous) {
        impl_->leaveWorld();
        std::erase(previous->bodies_, self);
        space_.reset();
    }
    if (space) {
        impl_->enterWorld(space->impl());
        space->bodies_.push_back(self);
        space_ = space;
    }
}

namespace {

struct ArbiterWalk {
    const Body::Impl* self;
    std::vector<std::shared_ptr<Body>>* out;
};

void addOnce(std::vector<std::shared_ptr<Body>>& out, Body& body) {
    auto shared = body.shared_from_this();
    if (std::find(out.begin(), out.end(), shared) == out.end()) out.push_back(std::move(shared));
}

// A Chipmunk body may carry the shapes of several bodies (WeldJoint.cpp):
// each touch is told by the body that owns the shape.
void collectColliding(cpBody*, cpArbiter* arbiter, void* data) {
    auto& walk = *static_cast<ArbiterWalk*>(data);
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    const auto* mine = static_cast<Shape::Impl*>(cpShapeGetUserData(a));
    const auto* other = static_cast<Shape::Impl*>(cpShapeGetUserData(b));
    // The arbiter sits on the carrying Chipmunk body and may belong to another body welded there;
    // then neither shape is ours and it is skipped.
    if (mine->bodyImpl != walk.self) std::swap(mine, other);
    if (mine->bodyImpl == walk.self) addOnce(*walk.out, other->bodyImpl->self);
}

}  // namespace

std::vector<std::shared_ptr<Body>> Body::interactingBodies(InteractionType type, int) const {
    std::vector<std::shared_ptr<Body>> out;
    const Space::Impl* world = impl_->world;
    if (!world) return out;
    if (type == InteractionType::SENSOR || type == InteractionType::ANY) {
        for (const auto& [a, b] : world->sensing) {
            if (a == impl_.get()) addOnce(out, b->self);
            if (b == impl_.get()) addOnce(out, a->self);
        }
    }
    if (type == InteractionType::COLLISION || type == InteractionType::ANY) {
        ArbiterWalk walk{impl_.get(), &out};
        // Arbiters live on the Chipmunk body that simulates this one.
        cpBodyEachArbiter(impl_->simulatedBy(), collectColliding, &walk);
    }
    return out;
}

std::vector<std::shared_ptr<Body>> Body::connectedBodies() const {
    std::vector<std::shared_ptr<Body>> out{std::const_pointer_cast<Body>(shared_from_this())};
    // out grows while it is walked, a breadth-first search; addOnce stops revisits, so cycles end.
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (const Constraint* joint : out[i]->impl_->constraints) {
            addOnce(out, *joint->body1());
            addOnce(out, *joint->body2());
        }
    }
    return out;
}

}  // namespace nape
