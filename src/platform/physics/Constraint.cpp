/*
 * Keeps a joint's one or two Chipmunk parts in its world's Chipmunk space exactly while the joint
 * is active and both its bodies are in that same world. enterSpace updates the Space's list and
 * the weak back link, then Impl::enterWorld registers the joint with its bodies and calls
 * resimulate. resimulate picks the target space and hands it to simulateIn, and leaving runs the
 * same way backwards. Rigid welds are split before anything that changes whether the joint is
 * simulated.
 */
#include "Constraint.h"

#include <algorithm>

#include "Impl.h"

namespace nape {

Constraint::Impl::~Impl() {
    for (int i = 0; i < count; ++i) {
        if (cpSpace* space = cpConstraintGetSpace(parts[i]))
            cpSpaceRemoveConstraint(space, parts[i]);
        cpConstraintFree(parts[i]);
    }
}

void Constraint::Impl::add(cpConstraint* part) {
    // parts has room for two, so a joint may add at most two parts.
    parts[count++] = part;
}

void Constraint::Impl::simulateIn(cpSpace* target) {
    if (target == simulatedIn) return;
    for (int i = 0; i < count; ++i) {
        if (simulatedIn) cpSpaceRemoveConstraint(simulatedIn, parts[i]);
        if (target) cpSpaceAddConstraint(target, parts[i]);
    }
    simulatedIn = target;
}

void Constraint::Impl::resimulate() {
    auto world = self.space_.lock();
    cpSpace* target = nullptr;
    if (world && self.active_) {
        const Space::Impl* in = &world->impl();
        // If either body is outside this world, target stays nullptr and the parts are taken out
        // of any space.
        if (self.body1_->impl().world == in && self.body2_->impl().world == in) target = in->space;
    }
    simulateIn(target);
}

void Constraint::Impl::enterWorld(Space&) {
    // A rigidly welded guest carries no joint but its weld.
    self.body1_->impl().splitFromHost();
    self.body2_->impl().splitFromHost();
    self.body1_->impl().constraints.push_back(&self);
    // A joint from a body to itself is listed only once.
    if (self.body2_ != self.body1_) self.body2_->impl().constraints.push_back(&self);
    resimulate();
}

void Constraint::Impl::leaveWorld() {
    // The rigid form ends first, while the joint is still in the world.
    splitIfRigid();
    simulateIn(nullptr);
    std::erase(self.body1_->impl().constraints, &self);
    std::erase(self.body2_->impl().constraints, &self);
}

void Constraint::Impl::splitIfRigid() {
    if (weld && weld->rigid()) weld->split();
}

Constraint::Constraint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2)
    : impl_(std::make_unique<Impl>(*this)), body1_(std::move(body1)), body2_(std::move(body2)) {
    if (!body1_ || !body2_) throw Error("A Constraint needs two bodies");
}

Constraint::~Constraint() = default;

void Constraint::setActive(bool active) {
    if (active == active_) return;
    impl_->splitIfRigid();
    active_ = active;
    impl_->resimulate();
}

double Constraint::maxForce() const {
    return cpConstraintGetMaxForce(impl_->parts[0]);
}

void Constraint::setMaxForce(double maxForce) {
    // Written as !(>= 0) so that NaN is rejected along with negatives.
    if (!(maxForce >= 0)) throw Error("maxForce must not be negative");
    // A weld that may give is simulated as a joint.
    if (maxForce != INFINITY) impl_->splitIfRigid();
    for (int i = 0; i < impl_->count; ++i) cpConstraintSetMaxForce(impl_->parts[i], maxForce);
}

void Constraint::setSpace(std::shared_ptr<Space> space) {
    if (compound_.lock()) {
        throw Error(
            "Cannot set the space of a Constraint belonging to a Compound, only the root "
            "Compound space can be set");
    }
    enterSpace(space);
}

void Constraint::enterSpace(const std::shared_ptr<Space>& space) {
    auto previous = space_.lock();
    if (previous == space) return;
    // Held so that erasing the Space's shared pointer cannot destroy the joint partway through.
    auto self = shared_from_this();
    if (previous) {
        impl_->leaveWorld();
        std::erase(previous->constraints_, self);
        space_.reset();
    }
    if (space) {
        space->constraints_.push_back(self);
        // space_ is set before enterWorld because resimulate reads it.
        space_ = space;
        impl_->enterWorld(*space);
    }
}

}  // namespace nape
