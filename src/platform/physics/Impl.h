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

// Mass, moment about the centre of mass, and centre of mass of a body made
// of parts, summed as Chipmunk sums the shapes of a body.
struct MassSum {
    double mass = 0;
    double moment = 0;
    cpVect cog = cpvzero;
    void add(double m, double i, cpVect at) {
        if (m <= 0) return;
        const double sum = mass + m;
        moment += i + cpvdistsq(cog, at) * m * mass / sum;
        cog = cpvlerp(cog, at, m / sum);
        mass = sum;
    }
};

struct Shape::Impl {
    explicit Impl(Shape& self) : self(self) {}
    ~Impl();
    // Takes ownership of the Chipmunk shape made by Circle or Polygon.
    void adopt(cpShape* made);
    void applyDensity();
    void attachTo(Body* owner);
    void detach();
    // Lays the outline out in the frame of the Chipmunk body that carries
    // the shape: its own body's (identity) or, while that body is welded
    // rigidly to another, the other's (RigidWeld.cpp).
    void reshape(const cpTransform& frame);

    // Read on every contact, so kept as plain pointers beside the shared ones.
    const InteractionFilter* filter = nullptr;
    const Material* material = nullptr;
    Body::Impl* bodyImpl = nullptr;
    bool dynamic = false;  // the body's, which never changes
    Shape& self;
    cpShape* shape = nullptr;
    std::weak_ptr<Body> body;
    // The outline in the body's own coordinates: a polygon's corners, or a
    // circle's centre.
    std::vector<cpVect> outline;
};

struct Body::Impl {
    Impl(Body& self, cpBody* body);
    ~Impl();
    const InteractionGroup* group() const { return self.group_.get(); }
    bool tagged() const { return !self.cbTypes_.empty(); }
    // Mass, moment and centre of mass from the body's own shapes, whether or
    // not Chipmunk has linked them yet.
    void refreshMass();
    // Gives the Chipmunk body a mass, leaving its origin where it is.
    void simulateMass(const MassSum& sum);
    void reindexIfStatic();
    void enterWorld(Space::Impl& into);
    void leaveWorld();
    // Takes the body's group and tags as they stand before a step. An
    // ignoring InteractionGroup is mirrored into Chipmunk's own group filter:
    // Chipmunk then drops the pairs of one such group, which never interact,
    // before it even tests their outlines.
    void prepareStep();
    cpShapeFilter shapeFilter() const;

    // The body's own state, also while it is welded rigidly (RigidWeld.cpp):
    // its origin, angle and the velocity of its own centre of mass.
    cpVect origin() const;
    double angle() const;
    cpVect velocity() const;
    void setVelocity(cpVect velocity);
    void setAngularVel(double angularVel);
    bool hosting() const { return !guests.empty(); }
    // Undoes every rigid weld the body is part of, before something changes
    // its outline, its mass or its place in the world.
    void standAlone();
    // Undoes the rigid weld that carries this body on another, before the
    // game writes its own position, rotation or velocity.
    void loosen();
    // A host's mass, moment and centre of mass from its own shapes and its
    // guests'.
    void refreshMergedMass();
    // Moves the force and torque set on a host and its guests onto the
    // Chipmunk body that carries them all, for the coming step.
    void gatherLoads();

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
    // Mass, moment and centre of mass (body coordinates) of the body's own
    // shapes.
    double mass = 0;
    double moment = 0;
    cpVect cog = cpvzero;
    // While welded rigidly: the body whose Chipmunk body carries this one's
    // shapes, and the map from this body's coordinates to the host's. A body
    // on its own is its own host.
    Body::Impl* host = this;
    cpTransform frame = cpTransformIdentity;
    double frameAngle = 0;
    Constraint::Impl* weld = nullptr;
    // The bodies this one carries.
    std::vector<Body::Impl*> guests;
};

struct Constraint::Impl {
    explicit Impl(Constraint& self) : self(self) {}
    ~Impl();
    void add(cpConstraint* part);
    // Puts the Chipmunk parts into target (nullptr: into no space).
    void simulateIn(cpSpace* target);
    // Simulates the joint while it is active and it and both its bodies are
    // in one world, and not otherwise.
    void resimulate();
    void enterWorld(Space& into);
    void leaveWorld();
    // The joint's share of one position iteration, which moves the two
    // bodies so that its equation holds again (PositionCorrection.cpp): a
    // motor has nothing to correct, and a limit on a hinged pair is put
    // right with the hinge.
    void correctPosition();
    void correctWeld();
    // A weld whose two bodies are simulated as one rigid body (RigidWeld.cpp)
    // while it holds them in a world: its own parts are then out of the space.
    bool rigid() const { return guest != nullptr; }
    void mergeIfHeld();
    void split();
    // Whether the weld holds closely enough to be made rigid.
    bool holds() const;
    // The map from the guest's coordinates to the host's where the weld
    // holds it, and the angle between them.
    std::pair<cpTransform, double> placeOf(const Body::Impl& guestBody) const;
    void merge(Body::Impl& hostBody, Body::Impl& guestBody);

    Constraint& self;
    cpConstraint* parts[2] = {nullptr, nullptr};
    int count = 0;
    cpSpace* simulatedIn = nullptr;
    bool weld = false;  // a pivot and a gear, made by WeldJoint
    Body::Impl* guest = nullptr;
};

struct Space::Impl {
    explicit Impl(Space& self);
    ~Impl();
    // Drops the sensing records of a body that leaves the world.
    void forget(const Body::Impl* body);
    // Makes each weld that holds its bodies firmly a rigid one.
    void mergeWelds();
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
