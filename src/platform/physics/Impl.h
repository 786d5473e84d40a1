// The Chipmunk objects behind the public classes. Only this folder's sources
// include this header.
#pragma once

#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Physics.h"

namespace nape {

inline cpVect toCp(Vec2 v) {
    return cpv(v.x, v.y);
}
inline Vec2 fromCp(cpVect v) {
    return {v.x, v.y};
}

// The layer's own angle limit (RotaryLimit.cpp), in place of Chipmunk's.
cpConstraint* newRotaryLimit(cpBody* a, cpBody* b, double min, double max);
bool isRotaryLimit(const cpConstraint* part);
std::pair<double, double> rotaryLimitRange(const cpConstraint* part);

struct Shape::Impl {
    explicit Impl(Shape& self) : self(self) {}
    ~Impl();
    // Takes ownership of the Chipmunk shape made by Circle or Polygon.
    void adopt(cpShape* made);
    void applyDensity();
    void attachTo(Body* owner);
    void detach();

    // Read on every contact, so kept as plain pointers beside the shared ones.
    const InteractionFilter* filter = nullptr;
    const Material* material = nullptr;
    Body::Impl* bodyImpl = nullptr;
    bool dynamic = false;  // the body's, which never changes
    Shape& self;
    cpShape* shape = nullptr;
    std::weak_ptr<Body> body;
};

struct Body::Impl {
    Impl(Body& self, cpBody* body);
    ~Impl();
    const InteractionGroup* group() const { return self.group_.get(); }
    bool tagged() const { return !self.cbTypes_.empty(); }
    // Mass, moment and centre of mass from the body's own shapes, whether or
    // not Chipmunk has linked them yet.
    void refreshMass();
    void reindexIfStatic();
    void enterWorld(Space::Impl& into);
    void leaveWorld();
    // Takes the body's group and tags as they stand before a step. An
    // ignoring InteractionGroup is mirrored into Chipmunk's own group filter:
    // Chipmunk then drops the pairs of one such group, which never interact,
    // before it even tests their outlines.
    void prepareStep();
    cpShapeFilter shapeFilter() const;

    Body& self;
    cpBody* body;
    // The body's group when it ignores interaction, else nullptr.
    const InteractionGroup* ignoring = nullptr;
    bool dynamic;
    bool hasTags = false;  // read on every contact while listeners exist
    std::uint64_t id;
    Space::Impl* world = nullptr;
    // Constraints in a world that hold this body.
    std::vector<Constraint*> constraints;
};

struct Constraint::Impl {
    explicit Impl(Constraint& self) : self(self) {}
    ~Impl();
    void add(cpConstraint* part);
    // Puts the Chipmunk parts into target (nullptr: into no space).
    void simulateIn(cpSpace* target);
    void enterWorld(Space& into);
    void leaveWorld();
    // The joint's share of one position iteration, which moves the two
    // bodies so that its equation holds again (PositionCorrection.cpp): a
    // motor has nothing to correct, and a limit on a hinged pair is put
    // right with the hinge.
    void correctPosition();
    void correctWeld();

    Constraint& self;
    cpConstraint* parts[2] = {nullptr, nullptr};
    int count = 0;
    cpSpace* simulatedIn = nullptr;
};

struct Space::Impl {
    explicit Impl(Space& self);
    ~Impl();
    // Drops the sensing records of a body that leaves the world.
    void forget(const Body::Impl* body);
    // Orders the constraints the velocity solver takes in turn: motors,
    // angle limits, then pivots and gears.
    void orderSolver();
    // Moves every dynamic body by its solved velocity over dt.
    void movePositions(double dt);
    // Calls the listeners on the collisions of the step just taken.
    void dispatch();
    // Keeps this step's contact points in their bodies' own frames, before
    // the bodies move (PositionCorrection.cpp).
    void recordContacts();
    // The contacts' share of one position iteration: pushes apart the
    // bodies that overlap where they stand now.
    void correctContacts();

    // A contact point of this step: offsets from each body's centre of
    // gravity in that body's frame, and the normal from a to b.
    struct ContactPoint {
        cpBody* a;
        cpBody* b;
        cpVect localA, localB, normal;
    };

    struct Touch {
        Shape::Impl* a;
        Shape::Impl* b;
    };
    using BodyPairId = std::pair<std::uint64_t, std::uint64_t>;
    // The touches of one pair of bodies: touches[first, last).
    struct BodyPair {
        std::size_t first, last;
        bool began;  // not colliding in the step before
    };
    struct Call {
        std::shared_ptr<InteractionListener> listener;
        InteractionCallback callback;
    };
    // Sorts the touches by body pair, lower body id first in each.
    void groupTouches();
    void addCall(std::vector<Call>& calls, const std::shared_ptr<InteractionListener>& listener,
                 const BodyPair& pair) const;

    Space& self;
    cpSpace* space;
    bool recordTouches = false;
    // Sensing body pairs of the last step.
    std::vector<std::pair<Body::Impl*, Body::Impl*>> sensing;
    // Colliding shape pairs of the last step between bodies that both carry
    // callback tags; the only collisions a listener can be interested in.
    std::vector<Touch> touches;
    std::vector<BodyPair> bodyPairs;
    std::vector<BodyPairId> touching, touchingBefore;
    std::vector<Call> spareCalls;  // keeps its capacity from step to step
    std::vector<ContactPoint> contacts;
};

}  // namespace nape
