// The position pass that follows each step: the overlap left in this step's
// contacts and the position error left in the joints (anchors drifted apart,
// a limit passed) are taken out by moving the bodies directly. Velocities are
// left alone, so no correction carries into the next step as extra speed;
// the one exception only takes speed out (a hinged leg's approach into the
// level, below).
//
// Every correction here is an impulse applied as a displacement: the two
// bodies move by equal and opposite shares, each times its own inverse mass,
// and turn about their own centres by their inverse moments. So a correction
// moves two bodies relative to each other, never their common centre of mass:
// a kitten whose legs rest on their limits stays where it stands.
#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>

#include "Impl.h"

namespace nape {

namespace {

// How a contact's overlap is taken out, pass by pass.
// Share of the overlap beyond the slop that one pass removes. Too little and
// the legs and boxes that the drive pushes into walls and steps every tick
// stay in them; too much and a resting contact is pushed clear and falls
// back, step after step.
constexpr double kContactShare = 0.35;
// The share for a leg pressed into a wall or a step's face: it holds nothing
// up there, so nothing rests on it to fall back, and the drive presses it in
// afresh on every tick.
constexpr double kWallShare = 1;
// Slop, in pixels: the overlap left alone, so that a resting contact stays
// a contact (found again by the next step) instead of being pushed clear
// and falling back. Too much and parts rest visibly inside the floor; too
// little and the contact and hinge fight over a resting leg on every step.
constexpr double kContactSlop = 0.55;
// Clamp, in pixels per contact and pass. Chipmunk has no continuous
// collision, so a leg can meet the floor a whole step's travel deep: thrown
// clear at once it would fling the light leg round and tear its hip, so it
// comes out over a few passes. Too little and deep landings stay inside for
// many ticks.
constexpr double kContactClamp = 4;

bool movable(const cpBody* body) {
    return body->m_inv > 0 || body->i_inv > 0;
}

// Puts a body's centre of gravity and angle where the pass moved them, and
// its transform with them, as cpBodySetAngle and cpBodySetPosition would.
void place(cpBody* body, cpVect p, double a) {
    const cpVect rot = cpvforangle(a);
    const cpVect cog = body->cog;
    body->p = p;
    body->a = a;
    body->transform = cpTransformNewTranspose(rot.x, -rot.y, p.x - (cog.x * rot.x - cog.y * rot.y),
                                              rot.y, rot.x, p.y - (cog.x * rot.y + cog.y * rot.x));
}

// Applies a correction impulse as a displacement: b moves by +impulse at its
// offset r2 and turns by +turn, a the opposite at r1.
void push(cpBody* a, cpBody* b, cpVect r1, cpVect r2, cpVect impulse, double turn) {
    if (movable(a)) {
        place(a, cpvsub(a->p, cpvmult(impulse, a->m_inv)),
              a->a - a->i_inv * (cpvcross(r1, impulse) + turn));
    }
    if (movable(b)) {
        place(b, cpvadd(b->p, cpvmult(impulse, b->m_inv)),
              b->a + b->i_inv * (cpvcross(r2, impulse) + turn));
    }
}

// Where an anchor given in a body's own frame is, as an offset from the
// body's centre of gravity in world axes.
cpVect offsetOf(const cpBody* body, cpVect anchor) {
    return cpTransformVect(body->transform, cpvsub(anchor, body->cog));
}

// A gap (pixels) and an angle error (radians) too small to be worth a
// solve.
constexpr double kClosedGap = 0.01;
constexpr double kClosedAngle = 1e-4;

// One linear solve: pulls two anchors together and, when angleError is not
// 0, brings angle(b) - angle(a) back by that much in the same move. The
// impulse solves K x = -C for the gap between the anchors (and the angle),
// with K the joint's effective-mass matrix. Solving both at once keeps both:
// an angle put right first is undone by the anchors, and the other way
// round. Returns false when there was nothing worth solving.
bool solveJoint(cpBody* a, cpBody* b, cpVect anchorA, cpVect anchorB, double angleError) {
    const cpVect r1 = offsetOf(a, anchorA);
    const cpVect r2 = offsetOf(b, anchorB);
    const cpVect gap = cpvsub(cpvadd(b->p, r2), cpvadd(a->p, r1));
    if (std::abs(angleError) < kClosedAngle) {
        if (cpvlengthsq(gap) < kClosedGap * kClosedGap) return false;
        angleError = 0;
    }
    const double iA = a->i_inv;
    const double iB = b->i_inv;
    const double massSum = a->m_inv + b->m_inv;
    const double k11 = massSum + r1.y * r1.y * iA + r2.y * r2.y * iB;
    const double k12 = -r1.x * r1.y * iA - r2.x * r2.y * iB;
    const double k22 = massSum + r1.x * r1.x * iA + r2.x * r2.x * iB;
    if (angleError != 0) {
        const double k13 = -r1.y * iA - r2.y * iB;
        const double k23 = r1.x * iA + r2.x * iB;
        const double k33 = iA + iB;
        // Cramer's rule on the symmetric 3 x 3 system.
        const double c11 = k22 * k33 - k23 * k23;
        const double c12 = k13 * k23 - k12 * k33;
        const double c13 = k12 * k23 - k13 * k22;
        const double det = k11 * c11 + k12 * c12 + k13 * c13;
        if (det != 0) {
            const double c22 = k11 * k33 - k13 * k13;
            const double c23 = k12 * k13 - k11 * k23;
            const double c33 = k11 * k22 - k12 * k12;
            const double x = -(c11 * gap.x + c12 * gap.y + c13 * angleError) / det;
            const double y = -(c12 * gap.x + c22 * gap.y + c23 * angleError) / det;
            const double turn = -(c13 * gap.x + c23 * gap.y + c33 * angleError) / det;
            push(a, b, r1, r2, cpv(x, y), turn);
            return true;
        }
    }
    const double det = k11 * k22 - k12 * k12;
    if (det == 0) return false;
    push(a, b, r1, r2, cpv(-(k22 * gap.x - k12 * gap.y) / det, -(k11 * gap.y - k12 * gap.x) / det),
         0);
    return true;
}

// At most this many solves per joint and pass. One solve is exact only for
// small turns: a light leg that a contact has just turned far past its
// limit is turned back by a large angle, and its anchor then misses the
// hinge by the curve of that turn; a second or third solve from where the
// first left it closes what is left.
constexpr int kJointSolves = 4;

// Holds two anchors together and angle(b) - angle(a) to what angleError
// measures (read again before every solve).
template <typename AngleError>
void joinAnchors(cpBody* a, cpBody* b, cpVect anchorA, cpVect anchorB, AngleError angleError) {
    for (int i = 0; i < kJointSolves; ++i) {
        if (!solveJoint(a, b, anchorA, anchorB, angleError())) return;
    }
}

// How far angle(b) - angle(a) lies outside [min, max], signed; 0 inside.
double outside(const cpConstraint* part, double min, double max) {
    const double between = part->b->a - part->a->a;
    return between < min ? between - min : between > max ? between - max : 0;
}

// The first constraint in the world between the same two bodies as part
// that satisfies wanted. The list searched is b's, which for a kitten's
// joints is the leg's or head's short one, not the box's.
template <typename Wanted>
const cpConstraint* partnerOf(const cpConstraint* part, Wanted wanted) {
    cpBody* a = part->a;
    cpBody* b = part->b;
    for (const cpConstraint* other = b->constraintList; other;
         other = other->a == b ? other->next_a : other->next_b) {
        const bool samePair = (other->a == a && other->b == b) || (other->a == b && other->b == a);
        if (other != part && samePair && wanted(other)) return other;
    }
    return nullptr;
}

// How far a limit on the same two bodies as a hinge is passed, in the
// hinge's own sense of angle(b) - angle(a); 0 with no limit or none passed.
double limitErrorAt(const cpConstraint* hinge) {
    const cpConstraint* limit = partnerOf(hinge, isRotaryLimit);
    if (!limit) return 0;
    const auto [min, max] = rotaryLimitRange(limit);
    const double error = outside(limit, min, max);
    return limit->a == hinge->a ? error : -error;
}

// A limit without a hinge: each body turns about its own centre, split by
// inverse moments.
void limitAngle(const cpConstraint* part) {
    const auto [min, max] = rotaryLimitRange(part);
    const double error = outside(part, min, max);
    const double turnSum = part->a->i_inv + part->b->i_inv;
    if (error == 0 || turnSum == 0) return;
    push(part->a, part->b, cpvzero, cpvzero, cpvzero, -error / turnSum);
}

}  // namespace

void joinRigidly(cpBody* a, cpBody* b, cpVect anchorA, cpVect anchorB, double angle) {
    joinAnchors(a, b, anchorA, anchorB, [a, b, angle] { return b->a - a->a - angle; });
}

void Constraint::Impl::correctPosition() {
    if (!simulatedIn) return;  // inactive, rigid, or a body out of the world
    cpConstraint* part = parts[0];
    if (weld) {
        weld->correctPosition();
    } else if (cpConstraintIsPivotJoint(part)) {
        // A hinge and the limit on its two bodies are put right together.
        joinAnchors(part->a, part->b, cpPivotJointGetAnchorA(part), cpPivotJointGetAnchorB(part),
                    [part] { return limitErrorAt(part); });
    } else if (isRotaryLimit(part) && !partnerOf(part, cpConstraintIsPivotJoint)) {
        limitAngle(part);
    }
}

void Space::Impl::recordContacts() {
    contacts.clear();
    const cpArray* arbiters = space->arbiters;
    for (int i = 0; i < arbiters->num; ++i) {
        const auto* arbiter = static_cast<const cpArbiter*>(arbiters->arr[i]);
        cpBody* a = arbiter->body_a;
        cpBody* b = arbiter->body_b;
        if (!movable(a) && !movable(b)) continue;
        // The bodies have not turned since the contacts were found.
        const cpVect rotA = cpv(a->transform.a, a->transform.b);
        const cpVect rotB = cpv(b->transform.a, b->transform.b);
        for (int j = 0; j < arbiter->count; ++j) {
            const cpContact& contact = arbiter->contacts[j];
            contacts.push_back(
                {a, b, cpvunrotate(contact.r1, rotA), cpvunrotate(contact.r2, rotB), arbiter->n});
        }
    }
}

namespace {

// A leg hangs on its box by a hinge and a limit, and weighs a tenth to a
// thirtieth of it. Pushed out of the level alone, it is pulled straight back
// in by the hinge that follows, while the box that pressed it in stays where
// it is: a three-legged kitten then rests on a rear leg sunk at its limit,
// rocks and glides along the floor by itself. So a contact on a body hung on
// one hinge is put right together with the hinge, and with the limit when
// the leg stands on it, as one small system: the pair moves as the joint
// lets it, the leg turning about the hinge, the box lifted when the leg
// cannot turn further.

// One equation of such a system: how the error it measures changes as each
// of the two bodies moves (x, y) and turns, and the change wanted.
struct Row {
    double j[2][3];
    double target;
};

// Contact, the hinge's two anchors, the limit.
constexpr int kMostRows = 4;

struct Rows {
    cpBody* bodies[2];
    Row row[kMostRows];
    int count = 0;

    Row& add() {
        row[count] = Row{};
        return row[count++];
    }
};

// Solves K x = target, K = J M^-1 J^T, by Gaussian elimination with partial
// pivoting. Returns false when the rows do not constrain independent moves.
bool solveRows(const Rows& rows, double* impulses) {
    const int n = rows.count;
    double k[kMostRows][kMostRows + 1];
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            double sum = 0;
            for (int i = 0; i < 2; ++i) {
                const cpBody* body = rows.bodies[i];
                const double* jr = rows.row[r].j[i];
                const double* jc = rows.row[c].j[i];
                sum += body->m_inv * (jr[0] * jc[0] + jr[1] * jc[1]) + body->i_inv * jr[2] * jc[2];
            }
            k[r][c] = sum;
        }
        k[r][n] = rows.row[r].target;
    }
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::abs(k[r][c]) > std::abs(k[pivot][c])) pivot = r;
        }
        if (std::abs(k[pivot][c]) < 1e-12) return false;
        if (pivot != c) std::swap(k[c], k[pivot]);
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            const double factor = k[r][c] / k[c][c];
            for (int x = c; x <= n; ++x) k[r][x] -= factor * k[c][x];
        }
    }
    for (int r = 0; r < n; ++r) impulses[r] = k[r][n] / k[r][r];
    return true;
}

// What the impulses do to body i: (x, y) times its inverse mass, turn times
// its inverse moment.
cpVect linearOf(const Rows& rows, const double* impulses, int i, double& turn) {
    cpVect sum = cpvzero;
    turn = 0;
    for (int r = 0; r < rows.count; ++r) {
        const double* j = rows.row[r].j[i];
        sum = cpvadd(sum, cpvmult(cpv(j[0], j[1]), impulses[r]));
        turn += impulses[r] * j[2];
    }
    const cpBody* body = rows.bodies[i];
    turn *= body->i_inv;
    return cpvmult(sum, body->m_inv);
}

void moveBy(const Rows& rows, const double* impulses) {
    for (int i = 0; i < 2; ++i) {
        cpBody* body = rows.bodies[i];
        if (!movable(body)) continue;
        double turn;
        const cpVect move = linearOf(rows, impulses, i, turn);
        place(body, cpvadd(body->p, move), body->a + turn);
    }
}

void speedBy(const Rows& rows, const double* impulses) {
    for (int i = 0; i < 2; ++i) {
        cpBody* body = rows.bodies[i];
        if (!movable(body)) continue;
        double turn;
        body->v = cpvadd(body->v, linearOf(rows, impulses, i, turn));
        body->w += turn;
    }
}

// The one hinge a body hangs on; none for a body with more, or welded.
cpConstraint* hingeOf(cpBody* body) {
    cpConstraint* hinge = nullptr;
    for (cpConstraint* part = body->constraintList; part;
         part = part->a == body ? part->next_a : part->next_b) {
        if (cpConstraintIsGearJoint(part)) return nullptr;
        if (cpConstraintIsPivotJoint(part)) {
            if (hinge) return nullptr;
            hinge = part;
        }
    }
    return hinge;
}

// The row of a body's point r (from its centre) along direction d.
void along(Row& row, int i, cpVect r, cpVect d) {
    row.j[i][0] = d.x;
    row.j[i][1] = d.y;
    row.j[i][2] = cpvcross(r, d);
}

// The hinge's anchors brought together: two rows, for x and y of the gap.
void addHinge(Rows& rows, const cpConstraint* hinge) {
    const int a = rows.bodies[0] == hinge->a ? 0 : 1;
    const int b = 1 - a;
    const cpVect ra = offsetOf(hinge->a, cpPivotJointGetAnchorA(hinge));
    const cpVect rb = offsetOf(hinge->b, cpPivotJointGetAnchorB(hinge));
    const cpVect gap = cpvsub(cpvadd(hinge->b->p, rb), cpvadd(hinge->a->p, ra));
    for (const cpVect axis : {cpv(1, 0), cpv(0, 1)}) {
        Row& row = rows.add();
        along(row, b, rb, axis);
        along(row, a, ra, cpvneg(axis));
        row.target = -cpvdot(gap, axis);
    }
}

// The least upward part of a contact's normal under which a hinged body
// stands on the level: cos 60 degrees.
constexpr double kStanding = 0.5;

// How near a bound, in radians, a leg counts as standing on its limit.
constexpr double kOnBound = 0.01;

// The limit on the hinge's pair as a row, when the angle is on or past a
// bound: 1 for the upper bound, -1 for the lower, 0 for none.
int addLimit(Rows& rows, const cpConstraint* hinge) {
    const cpConstraint* limit = partnerOf(hinge, isRotaryLimit);
    if (!limit) return 0;
    const auto [min, max] = rotaryLimitRange(limit);
    const double between = limit->b->a - limit->a->a;
    const int bound = between > max - kOnBound ? 1 : between < min + kOnBound ? -1 : 0;
    if (bound == 0) return 0;
    Row& row = rows.add();
    const int a = rows.bodies[0] == limit->a ? 0 : 1;
    row.j[1 - a][2] = 1;
    row.j[a][2] = -1;
    row.target = -outside(limit, min, max);
    return bound;
}

// A contact between a body hung on a hinge (leg) and one that cannot move:
// the overlap taken out (error, from correctContacts) together with the
// hinge and the limit it stands on. The leg's speed into the level is taken
// out too, through the same system: the step's two velocity iterations
// leave a heavy box still sinking onto its legs, and with only its position
// put right it sinks again in the next step, and the next, rocking the
// kitten along the floor on its feet' friction.
void correctHingedContact(cpBody* leg, cpConstraint* hinge, cpVect r, cpVect n, double error) {
    Rows rows;
    rows.bodies[0] = leg;
    rows.bodies[1] = hinge->a == leg ? hinge->b : hinge->a;
    Row& contact = rows.add();
    along(contact, 0, r, n);
    contact.target = -error;
    addHinge(rows, hinge);
    const int bound = addLimit(rows, hinge);
    double impulses[kMostRows];
    bool solved = solveRows(rows, impulses);
    // A limit only pushes back; one that would have to pull is left out.
    if (bound != 0 && (!solved || impulses[rows.count - 1] * bound > 0)) {
        --rows.count;
        solved = solveRows(rows, impulses);
    }
    if (!solved) return;
    moveBy(rows, impulses);
    const double approach =
        contact.j[0][0] * leg->v.x + contact.j[0][1] * leg->v.y + contact.j[0][2] * leg->w;
    if (approach >= 0) return;
    for (int i = 0; i < rows.count; ++i) rows.row[i].target = 0;
    contact.target = -approach;
    if (solveRows(rows, impulses)) speedBy(rows, impulses);
}

}  // namespace

// Per contact: the separation of its two points where the bodies are now,
// and a push along the normal for a share of the overlap beyond the slop,
// through the effective mass along the normal with rotation.
void Space::Impl::correctContacts() {
    const cpVect up = cpvneg(cpvnormalize(cpSpaceGetGravity(space)));
    for (const ContactPoint& contact : contacts) {
        cpBody* a = contact.a;
        cpBody* b = contact.b;
        const cpVect r1 = cpvrotate(contact.localA, cpv(a->transform.a, a->transform.b));
        const cpVect r2 = cpvrotate(contact.localB, cpv(b->transform.a, b->transform.b));
        const cpVect n = contact.normal;
        const double separation = cpvdot(cpvsub(cpvadd(b->p, r2), cpvadd(a->p, r1)), n);
        // The overlap beyond the slop that this pass takes out, as a move
        // along the normal (negative).
        const auto errorFor = [separation](double share) {
            return std::clamp(share * (separation + kContactSlop), -kContactClamp, 0.0);
        };
        double share = kContactShare;
        if (movable(a) != movable(b)) {
            // The normal points from a to b: b comes out along it, a against.
            const bool legIsB = movable(b);
            cpBody* leg = legIsB ? b : a;
            const cpVect out = legIsB ? n : cpvneg(n);
            if (cpConstraint* hinge = hingeOf(leg)) {
                // Standing on the level (its way out within 60 degrees of
                // straight up) the leg carries its box; against a wall or a
                // step's face it does not, and is pushed out alone.
                if (cpvdot(out, up) > kStanding) {
                    const double error = errorFor(share);
                    if (error != 0) correctHingedContact(leg, hinge, legIsB ? r2 : r1, out, error);
                    continue;
                }
                share = kWallShare;
            }
        }
        const double error = errorFor(share);
        if (error == 0) continue;
        const double rn1 = cpvcross(r1, n);
        const double rn2 = cpvcross(r2, n);
        const double k = a->m_inv + b->m_inv + a->i_inv * rn1 * rn1 + b->i_inv * rn2 * rn2;
        if (k <= 0) continue;
        push(a, b, r1, r2, cpvmult(n, -error / k), 0);
    }
}

}  // namespace nape
