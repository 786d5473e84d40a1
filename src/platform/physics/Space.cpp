#include "Space.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Impl.h"
// For direct access to the arbiter and to the space's default handler on the
// hot path of the step.
#include <chipmunk/chipmunk_structs.h>

namespace nape {

namespace {

// Debian's Chipmunk prints a banner on standard output when its first space
// is made. A throwaway space made with standard output pointed at /dev/null
// takes that banner away from the game's own output.
void swallowBanner() {
    static const bool swallowed = [] {
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        if (saved >= 0 && sink >= 0) dup2(sink, STDOUT_FILENO);
        cpSpaceFree(cpSpaceNew());
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, STDOUT_FILENO);
            close(saved);
        }
        if (sink >= 0) close(sink);
        return true;
    }();
    (void)swallowed;
}

bool pairs(std::int32_t group1, std::int32_t mask1, std::int32_t group2, std::int32_t mask2) {
    return (group1 & mask2) != 0 && (group2 & mask1) != 0;
}

// Decides every touching pair of shapes, on every step: collide (with the
// game's friction and elasticity), sense, or nothing. Pairs within one
// ignoring InteractionGroup never get here: Chipmunk's group filter, set
// before each step, has dropped them.
cpBool decidePair(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
    auto* shapeA = static_cast<Shape::Impl*>(arbiter->a->userData);
    auto* shapeB = static_cast<Shape::Impl*>(arbiter->b->userData);
    const InteractionFilter& filterA = *shapeA->filter;
    const InteractionFilter& filterB = *shapeB->filter;
    auto& world = *static_cast<Space::Impl*>(data);
    if ((shapeA->dynamic || shapeB->dynamic) &&
        pairs(filterA.collisionGroup, filterA.collisionMask, filterB.collisionGroup,
              filterB.collisionMask)) {
        const Material& materialA = *shapeA->material;
        const Material& materialB = *shapeB->material;
        arbiter->u = std::sqrt(materialA.dynamicFriction * materialB.dynamicFriction);
        arbiter->e = std::clamp((materialA.elasticity + materialB.elasticity) / 2, 0.0, 1.0);
        if (world.recordTouches && shapeA->bodyImpl->hasTags && shapeB->bodyImpl->hasTags) {
            world.touches.push_back({shapeA, shapeB});
        }
        return cpTrue;
    }
    if (pairs(filterA.sensorGroup, filterA.sensorMask, filterB.sensorGroup, filterB.sensorMask)) {
        world.sensing.emplace_back(shapeA->bodyImpl, shapeB->bodyImpl);
    }
    return cpFalse;
}

}  // namespace

Space::Impl::Impl(Space& self) : self(self) {
    swallowBanner();
    space = cpSpaceNew();
    // The fraction of velocity kept per second: 0.015 of it is lost.
    cpSpaceSetDamping(space, 0.985);
    // Written into the default handler itself: cpSpaceAddDefaultCollisionHandler
    // would also switch on wildcard handlers, two more handler look-ups for
    // every contact of every step.
    space->defaultHandler.preSolveFunc = decidePair;
    space->defaultHandler.userData = this;
}

Space::Impl::~Impl() {
    cpSpaceFree(space);
}

void Space::Impl::forget(const Body::Impl* body) {
    std::erase_if(sensing,
                  [body](const auto& pair) { return pair.first == body || pair.second == body; });
}

void Space::Impl::mergeWelds() {
    for (const auto& constraint : self.constraints_) {
        WeldJoint::Impl* weld = constraint->impl().weld;
        if (weld && !weld->rigid()) weld->mergeIfHeld();
    }
}

namespace {

Space::Impl::BodyPairId idOf(const Space::Impl::Touch& touch) {
    return {touch.a->bodyImpl->id, touch.b->bodyImpl->id};
}

bool reportsCollisions(const InteractionListener& listener) {
    return listener.handler && (listener.interactionType == InteractionType::COLLISION ||
                                listener.interactionType == InteractionType::ANY);
}

}  // namespace

void Space::Impl::groupTouches() {
    for (Touch& touch : touches) {
        if (touch.a->bodyImpl->id > touch.b->bodyImpl->id) std::swap(touch.a, touch.b);
    }
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return idOf(x) < idOf(y); });
    bodyPairs.clear();
    touching.clear();
    for (std::size_t first = 0; first < touches.size();) {
        const BodyPairId id = idOf(touches[first]);
        std::size_t last = first + 1;
        while (last < touches.size() && idOf(touches[last]) == id) ++last;
        const bool began = !std::binary_search(touchingBefore.begin(), touchingBefore.end(), id);
        bodyPairs.push_back({first, last, began});
        touching.push_back(id);
        first = last;
    }
}

void Space::Impl::addCall(std::vector<Call>& calls,
                          const std::shared_ptr<InteractionListener>& listener,
                          const BodyPair& pair) const {
    if (listener->event == CbEvent::BEGIN && !pair.began) return;
    const Body::CbTypeList& lower = touches[pair.first].a->bodyImpl->self.cbTypes();
    const Body::CbTypeList& upper = touches[pair.first].b->bodyImpl->self.cbTypes();
    const bool forward = lower.has(listener->options1) && upper.has(listener->options2);
    if (!forward && !(upper.has(listener->options1) && lower.has(listener->options2))) return;
    Call call{listener, {}};
    for (std::size_t i = pair.first; i < pair.last; ++i) {
        auto a = touches[i].a->self.shared_from_this();
        auto b = touches[i].b->self.shared_from_this();
        call.callback.arbiters.push_back(forward ? Arbiter{std::move(a), std::move(b)}
                                                 : Arbiter{std::move(b), std::move(a)});
    }
    calls.push_back(std::move(call));
}

void Space::Impl::dispatch() {
    groupTouches();
    std::vector<Call> calls;
    calls.swap(spareCalls);
    for (const auto& listener : self.listeners_) {
        if (!listener || !reportsCollisions(*listener)) continue;
        for (const BodyPair& pair : bodyPairs) addCall(calls, listener, pair);
    }
    std::swap(touching, touchingBefore);
    touches.clear();
    // The game's handlers run last, outside Chipmunk: they may change the
    // world freely.
    for (Call& call : calls) call.listener->handler(call.callback);
    calls.clear();
    spareCalls.swap(calls);
}

Space::Space(Vec2 gravity) : gravity_(gravity), impl_(std::make_unique<Impl>(*this)) {
    cpSpaceSetGravity(impl_->space, toCp(gravity_));
}

Space::~Space() {
    // Empty the Chipmunk space before it is freed; the bodies and constraints
    // the game still holds live on outside any world.
    for (const auto& constraint : constraints_) {
        constraint->impl().leaveWorld();
        constraint->space_.reset();
    }
    for (const auto& body : bodies_) {
        body->impl().leaveWorld();
        body->space_.reset();
    }
}

namespace {

// Motors first, then angle limits, then the joints that hold bodies
// together: each word in an iteration can only be undone by the ones after
// it, and a motor must never carry a body past its limit, nor a limit pull
// two anchors apart.
int solveRank(const void* part) {
    const auto* constraint = static_cast<const cpConstraint*>(part);
    if (cpConstraintIsSimpleMotor(constraint)) return 0;
    return isRotaryLimit(constraint) ? 1 : 2;
}

}  // namespace

void Space::Impl::orderSolver() {
    cpArray* solved = space->constraints;
    const auto byRank = [](void* x, void* y) { return solveRank(x) < solveRank(y); };
    if (!std::is_sorted(solved->arr, solved->arr + solved->num, byRank)) {
        std::stable_sort(solved->arr, solved->arr + solved->num, byRank);
    }
}

void Space::Impl::movePositions(double dt) {
    const cpArray* moving = space->dynamicBodies;
    for (int i = 0; i < moving->num; ++i)
        cpBodyUpdatePosition(static_cast<cpBody*>(moving->arr[i]), dt);
}

// The game's rules are written against this order: contacts at the current
// positions; new velocities from what the game set, gravity, this step's
// force and torque, and drag; the velocity solver; then positions from the
// solved velocities; then the position iterations, each over this step's
// contacts first and then the joints. Chipmunk's own step would move the
// bodies first, by the velocities of the step before, so its per-body
// position update is switched off (Body.cpp) and the bodies are moved here
// once it has solved.
void Space::step(double dt, int velocityIterations, int positionIterations) {
    Impl& world = *impl_;
    world.sensing.clear();
    world.touches.clear();
    world.recordTouches = !listeners_.empty();
    world.mergeWelds();
    for (const auto& body : bodies_) body->impl().prepareStep();
    // Chipmunk has a single iteration count for its solver.
    cpSpaceSetIterations(world.space, std::max(1, velocityIterations));
    world.orderSolver();
    cpSpaceStep(world.space, dt);
    world.recordContacts();
    world.movePositions(dt);
    for (int i = 0; i < positionIterations; ++i) {
        world.correctContacts();
        // Two sweeps over the joints: the legs and head of a kitten all hang
        // on its box, and one sweep leaves each joint a little opened by the
        // ones put right after it.
        for (int sweep = 0; sweep < 2; ++sweep) {
            for (const auto& constraint : constraints_) constraint->impl().correctPosition();
        }
    }
    world.dispatch();
}

}  // namespace nape
