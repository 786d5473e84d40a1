// The position pass that follows each step: the joints' position error left
// after the bodies moved (anchors drifted apart, a limit passed) is taken out
// by moving the bodies directly, each in proportion to its inverse mass and
// moment. Velocities are left alone, so no correction carries into the next
// step as extra speed.
#include <chipmunk/chipmunk_structs.h>

#include "Impl.h"

namespace nape {

namespace {

// Puts a body's centre of gravity and angle where the pass moved them, and
// its transform with them.
void place(cpBody* body, cpVect p, double a) {
    body->p = p;
    cpBodySetAngle(body, a);
}

// Pulls two anchors together: the impulse P = -K^-1 C, with C the gap
// between the anchors and K the pivot's effective-mass matrix, applied as a
// displacement.
void joinAnchors(cpBody* a, cpBody* b, cpVect anchorA, cpVect anchorB) {
    const cpVect r1 = cpTransformVect(a->transform, cpvsub(anchorA, a->cog));
    const cpVect r2 = cpTransformVect(b->transform, cpvsub(anchorB, b->cog));
    const cpVect gap = cpvsub(cpvadd(b->p, r2), cpvadd(a->p, r1));

    const double massSum = a->m_inv + b->m_inv;
    const double k11 = massSum + r1.y * r1.y * a->i_inv + r2.y * r2.y * b->i_inv;
    const double k12 = -r1.x * r1.y * a->i_inv - r2.x * r2.y * b->i_inv;
    const double k22 = massSum + r1.x * r1.x * a->i_inv + r2.x * r2.x * b->i_inv;
    const double det = k11 * k22 - k12 * k12;
    if (det == 0) return;
    const cpVect impulse =
        cpv(-(k22 * gap.x - k12 * gap.y) / det, -(k11 * gap.y - k12 * gap.x) / det);

    place(a, cpvsub(a->p, cpvmult(impulse, a->m_inv)), a->a - a->i_inv * cpvcross(r1, impulse));
    place(b, cpvadd(b->p, cpvmult(impulse, b->m_inv)), b->a + b->i_inv * cpvcross(r2, impulse));
}

// The pivot between the same two bodies as part, if there is one: the hinge
// about which a limit or a weld's gear turns them.
const cpConstraint* hingeOf(const cpConstraint* part) {
    cpBody* a = part->a;
    cpBody* b = part->b;
    for (const cpConstraint* other = a->constraintList; other;
         other = other->a == a ? other->next_a : other->next_b) {
        const bool samePair = (other->a == a && other->b == b) || (other->a == b && other->b == a);
        if (other != part && samePair && cpConstraintIsPivotJoint(other)) return other;
    }
    return nullptr;
}

// Where a hinge's two anchors are, halfway between them if they have drifted.
cpVect hingePoint(const cpConstraint* hinge) {
    return cpvlerp(cpBodyLocalToWorld(hinge->a, cpPivotJointGetAnchorA(hinge)),
                   cpBodyLocalToWorld(hinge->b, cpPivotJointGetAnchorB(hinge)), 0.5);
}

// How readily a body turns about a point: its inverse moment there (about
// its own centre, simply its inverse moment).
double inverseMomentAbout(const cpBody* body, cpVect point) {
    if (body->m_inv == 0 || body->i_inv == 0) return 0;
    return 1 / (1 / body->i_inv + cpvdistsq(body->p, point) / body->m_inv);
}

void turnAbout(cpBody* body, cpVect point, double angle) {
    if (angle == 0) return;
    place(body, cpvadd(point, cpvrotate(cpvsub(body->p, point), cpvforangle(angle))),
          body->a + angle);
}

// Brings angle(b) - angle(a) back into [min, max]. Two bodies hinged together
// turn about the hinge, which so stays joined; others about their centres.
void limitAngle(const cpConstraint* part, double min, double max) {
    cpBody* a = part->a;
    cpBody* b = part->b;
    const double between = b->a - a->a;
    const double error = between < min ? between - min : between > max ? between - max : 0;
    if (error == 0) return;
    const cpConstraint* hinge = hingeOf(part);
    const cpVect pointA = hinge ? hingePoint(hinge) : a->p;
    const cpVect pointB = hinge ? pointA : b->p;
    const double turnA = inverseMomentAbout(a, pointA);
    const double turnB = inverseMomentAbout(b, pointB);
    if (turnA + turnB == 0) return;
    const double impulse = -error / (turnA + turnB);
    turnAbout(a, pointA, -turnA * impulse);
    turnAbout(b, pointB, turnB * impulse);
}

}  // namespace

void Constraint::Impl::correctAngles() {
    if (!simulatedIn) return;  // inactive, rigid, or a body out of the world
    for (int i = 0; i < count; ++i) {
        cpConstraint* part = parts[i];
        if (isRotaryLimit(part)) {
            const auto [min, max] = rotaryLimitRange(part);
            limitAngle(part, min, max);
        } else if (cpConstraintIsGearJoint(part)) {
            // The weld's gear always has ratio 1.
            const double phase = cpGearJointGetPhase(part);
            limitAngle(part, phase, phase);
        }
    }
}

void Constraint::Impl::correctAnchors() {
    if (!simulatedIn) return;  // inactive, rigid, or a body out of the world
    for (int i = 0; i < count; ++i) {
        cpConstraint* part = parts[i];
        if (cpConstraintIsPivotJoint(part)) {
            joinAnchors(part->a, part->b, cpPivotJointGetAnchorA(part),
                        cpPivotJointGetAnchorB(part));
        }
    }
}

}  // namespace nape
