/*
 * Groups bodies and constraints under one Compound so that setting its space moves them all. Each
 * list keeps a raw pointer to its owning Compound, set in the constructor, and each member keeps a
 * weak link back to the Compound. Adding an object takes it out of any other Compound's list and
 * brings it into this Compound's space, if there is one.
 */
#include "Compound.h"

#include <algorithm>

#include "Impl.h"

namespace nape {

void Compound::BodyList::add(std::shared_ptr<Body> body) {
    if (!body) return;
    Compound& owner = *owner_;
    auto previous = body->compound_.lock();
    // Adding a member that is already here leaves a single entry.
    if (previous.get() == &owner) return;
    if (previous) std::erase(previous->bodies_.items_, body);
    items_.push_back(body);
    body->compound_ = owner.weak_from_this();
    if (auto space = owner.space(); space && body->space() != space) body->enterSpace(space);
}

void Compound::BodyList::clear() {
    for (const auto& body : items_) {
        // Only links that still point here are cut, and members stay in whatever space they are
        // in.
        if (body->compound_.lock().get() == owner_) body->compound_.reset();
    }
    items_.clear();
}

void Compound::ConstraintList::add(std::shared_ptr<Constraint> constraint) {
    if (!constraint) return;
    Compound& owner = *owner_;
    auto previous = constraint->compound_.lock();
    if (previous.get() == &owner) return;
    if (previous) std::erase(previous->constraints_.items_, constraint);
    items_.push_back(constraint);
    constraint->compound_ = owner.weak_from_this();
    if (auto space = owner.space(); space && constraint->space() != space) {
        constraint->enterSpace(space);
    }
}

void Compound::ConstraintList::clear() {
    for (const auto& constraint : items_) {
        if (constraint->compound_.lock().get() == owner_) constraint->compound_.reset();
    }
    items_.clear();
}

Compound::Compound() {
    bodies_.owner_ = this;
    constraints_.owner_ = this;
}

Compound::~Compound() = default;

void Compound::setSpace(std::shared_ptr<Space> space) {
    space_ = space;
    // Bodies enter before constraints and leave after them. A constraint thus finds both its
    // bodies already in the world when it asks to be simulated, and it is out of the world before
    // they go.
    if (space) {
        for (const auto& body : bodies_) body->enterSpace(space);
        for (const auto& constraint : constraints_) constraint->enterSpace(space);
    } else {
        for (const auto& constraint : constraints_) constraint->enterSpace(nullptr);
        for (const auto& body : bodies_) body->enterSpace(nullptr);
    }
}

}  // namespace nape
