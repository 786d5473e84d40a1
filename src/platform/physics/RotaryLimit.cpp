// The angle limit behind AngleJoint: keeps min <= angle(b) - angle(a) <= max.
//
// Chipmunk's own rotary limit starts to act only once the limit is passed,
// so a motor that turns a light body fast (a kitten's leg) carries it a whole
// step's turn past the limit before anything pushes back. This one looks
// ahead: in each step the relative turn may close at most the gap left to
// either bound, and once a bound is passed it may go no further. What error
// remains is the position pass's to take out, without adding speed.
//
// A limit that carries a load (a leg standing on its bound under the
// kitten's weight) starts each step from the impulse it spent the step
// before, as Chipmunk's own joints do, while the angle stays at that bound:
// started from zero, the solver's few iterations let the leg leak past the
// bound every step, and putting it back slides the feet along the floor.
#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Impl.h"

// Chipmunk's hook for constraints of other kinds; its private header does
// not declare it for C++.
extern "C" void cpConstraintInit(cpConstraint* constraint, const cpConstraintClass* klass,
                                 cpBody* a, cpBody* b);

namespace nape {

namespace {

struct RotaryLimit {
    cpConstraint constraint;  // first, so that Chipmunk can treat this as its own
    double min, max;
    double iSum;  // the moment the pair shows to a relative turn
    // This step's bounds on the relative angular velocity, and the impulses
    // spent holding each of them (pushing back only).
    double fastestUp, fastestDown;
    double upperImpulse, lowerImpulse;
};

// How close to a bound, in radians, the angle must stay for the impulse that
// held it there to carry over into the next step.
constexpr double kAtBound = 0.01;

RotaryLimit& limitOf(cpConstraint* part) {
    return *reinterpret_cast<RotaryLimit*>(part);
}

void preStep(cpConstraint* part, double dt) {
    RotaryLimit& joint = limitOf(part);
    const double angle = part->b->a - part->a->a;
    const double inverseSum = part->a->i_inv + part->b->i_inv;
    joint.iSum = inverseSum > 0 ? 1 / inverseSum : 0;
    joint.fastestUp = std::max(joint.max - angle, 0.0) / dt;
    joint.fastestDown = std::min(joint.min - angle, 0.0) / dt;
    if (angle < joint.max - kAtBound) joint.upperImpulse = 0;
    if (angle > joint.min + kAtBound) joint.lowerImpulse = 0;
}

// Applies what was kept of the last step's impulse, scaled to this step's
// length.
void applyCachedImpulse(cpConstraint* part, double dtScale) {
    RotaryLimit& joint = limitOf(part);
    joint.upperImpulse *= dtScale;
    joint.lowerImpulse *= dtScale;
    const double impulse = joint.upperImpulse + joint.lowerImpulse;
    part->a->w -= impulse * part->a->i_inv;
    part->b->w += impulse * part->b->i_inv;
}

// Spends at most the remaining impulse toward target on one side: sign -1
// for the upper bound (the impulse only ever turns b back), +1 for the lower.
void hold(cpConstraint* part, double target, double& spent, double sign, double dt) {
    RotaryLimit& joint = limitOf(part);
    cpBody* a = part->a;
    cpBody* b = part->b;
    const double relative = b->w - a->w;
    const double wanted = (target - relative) * joint.iSum;
    const double most = part->maxForce * dt;
    const double total =
        sign < 0 ? std::clamp(spent + wanted, -most, 0.0) : std::clamp(spent + wanted, 0.0, most);
    const double impulse = total - spent;
    spent = total;
    a->w -= impulse * a->i_inv;
    b->w += impulse * b->i_inv;
}

void applyImpulse(cpConstraint* part, double dt) {
    RotaryLimit& joint = limitOf(part);
    hold(part, joint.fastestUp, joint.upperImpulse, -1, dt);
    hold(part, joint.fastestDown, joint.lowerImpulse, +1, dt);
}

double getImpulse(cpConstraint* part) {
    const RotaryLimit& joint = limitOf(part);
    return std::abs(joint.upperImpulse) + std::abs(joint.lowerImpulse);
}

const cpConstraintClass rotaryLimitClass = {preStep, applyCachedImpulse, applyImpulse, getImpulse};

}  // namespace

cpConstraint* newRotaryLimit(cpBody* a, cpBody* b, double min, double max) {
    // cpConstraintFree releases it with free().
    auto* joint = static_cast<RotaryLimit*>(std::calloc(1, sizeof(RotaryLimit)));
    cpConstraintInit(&joint->constraint, &rotaryLimitClass, a, b);
    joint->min = min;
    joint->max = max;
    return &joint->constraint;
}

bool isRotaryLimit(const cpConstraint* part) {
    return part->klass == &rotaryLimitClass;
}

std::pair<double, double> rotaryLimitRange(const cpConstraint* part) {
    const auto& joint = *reinterpret_cast<const RotaryLimit*>(part);
    return {joint.min, joint.max};
}

}  // namespace nape
