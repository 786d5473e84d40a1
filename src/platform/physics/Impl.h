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

// The position pass's solve for two bodies held rigidly together
// (PositionCorrection.cpp): moves them so that anchorA on a meets anchorB on
// b and angle(b) - angle(a) is angle again.
void joinRigidly(cpBody* a, cpBody* b, cpVect anchorA, cpVect anchorB, double angle);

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
    // the shape: its own body's (identity) or, while a rigid weld carries
    // that body on another, the other's (WeldJoint.cpp).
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
    // not Chipmunk has linked them yet; a host's Chipmunk body also takes
    // its guests'.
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

    // The body's own state, also while a rigid weld carries it on another
    // body or carries another on it: its origin, angle and the velocity of
    // its own centre of mass.
    cpVect origin() const;
    double angle() const;
    cpVect velocity() const;
    void setVelocity(cpVect velocity);
    void setAngularVel(double angularVel);
    // The Chipmunk body that simulates this one: its host's while a rigid
    // weld carries it, else its own.
    cpBody* simulatedBy() const;
    // The map from this body's coordinates to those of simulatedBy().
    cpTransform frame() const;
    // The body's own centre of mass, in world coordinates.
    cpVect worldCog() const;
    bool hosting() const { return !welds.asHost.empty(); }
    // Splits every rigid weld the body is part of, before something changes
    // its outline, its mass or its place in the world.
    void splitAllWelds();
    // Splits the rigid weld that carries this body on its host, before the
    // game writes the body's own position, rotation or velocity.
    void splitFromHost();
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
    // The rigid welds the body is part of (WeldJoint.cpp): the one that
    // carries it on its host's Chipmunk body, if any, and those by which it
    // carries its guests on its own.
    struct Welds {
        WeldJoint::Impl* asGuest = nullptr;
        std::vector<WeldJoint::Impl*> asHost;
    } welds;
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
    // Ends a weld's rigid form, if it has one.
    void splitIfRigid();
    // The joint's share of one position iteration, which moves the two
    // bodies so that its equation holds again (PositionCorrection.cpp): a
    // motor has nothing to correct, and a limit on a hinged pair is put
    // right with the hinge.
    void correctPosition();

    Constraint& self;
    cpConstraint* parts[2] = {nullptr, nullptr};
    int count = 0;
    cpSpace* simulatedIn = nullptr;
    // A WeldJoint's own state, nullptr for every other joint.
    WeldJoint::Impl* weld = nullptr;
};

// A WeldJoint's working (WeldJoint.cpp): its Chipmunk parts, its anchors and
// phase, and its rigid form. While the weld holds its two bodies rigidly,
// the host's Chipmunk body carries the guest's shapes as well, laid out where
// the weld puts them, and neither part is simulated.
struct WeldJoint::Impl {
    Impl(Constraint::Impl& joint, Body::Impl& body1, Body::Impl& body2, cpVect anchorA,
         cpVect anchorB, double phase);
    bool rigid() const { return guest != nullptr; }
    // Makes the weld rigid when it may be and it holds.
    void mergeIfHeld();
    // Whether the weld holds closely enough to be made rigid.
    bool holds() const;
    // The map from the guest's coordinates to the host's where the weld
    // holds it, and the guest's angle less the host's.
    std::pair<cpTransform, double> placeOf(const Body::Impl& guestBody) const;
    void merge(Body::Impl& hostBody, Body::Impl& guestBody);
    // Gives the guest back its own Chipmunk body, each body keeping the
    // motion of its own place.
    void split();
    // The weld's share of one position iteration while it is simulated as a
    // joint: anchors together and the angle at the phase.
    void correctPosition();

    Constraint::Impl& joint;
    Body::Impl& body1;
    Body::Impl& body2;
    // A pivot holds the anchors together and a gear of ratio 1 holds
    // angle(body2) - angle(body1) at the phase.
    cpConstraint* pivot;
    cpConstraint* gear;
    cpVect anchorA, anchorB;
    double phase;
    // While rigid: the body that carries the other, the guest, the map from
    // the guest's coordinates to the host's, and the guest's angle less the
    // host's.
    Body::Impl* host = nullptr;
    Body::Impl* guest = nullptr;
    cpTransform guestFrame = cpTransformIdentity;
    double guestTurn = 0;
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
