#pragma once

#include <memory>
#include <vector>

#include "CbType.h"
#include "InteractionFilter.h"
#include "InteractionGroup.h"
#include "ObjectList.h"
#include "UserData.h"
#include "Vec2.h"

namespace nape {

class Compound;
class Constraint;
class Shape;
class Space;

enum class BodyType { STATIC, DYNAMIC };

// A rigid body: a position, a rotation and velocities, with the shapes that
// give it mass and outline. Static bodies never move by themselves.
//
// A body welded to another may be merged with it into one rigid body
// (WeldJoint.h says when, and what splits them). Merged, each body still
// answers for itself: its origin, rotation and the velocity of its own
// centre of mass, its own mass and moment, and a force or torque set on it
// acts at its own place on the pair. A write to the position, rotation or
// velocity of the carried body, the guest, splits the weld first; one to the
// host moves the guest with it.
class Body : public std::enable_shared_from_this<Body> {
  public:
    class ShapeList : public ObjectList<Shape> {
      public:
        void add(std::shared_ptr<Shape> shape);

      private:
        friend class Body;
        Body* owner_ = nullptr;
    };

    class CbTypeList : public ObjectList<CbType> {
      public:
        void add(std::shared_ptr<CbType> type);
        bool has(const std::shared_ptr<CbType>& type) const;
    };

    explicit Body(BodyType type = BodyType::DYNAMIC);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    BodyType type() const { return type_; }
    bool isStatic() const { return type_ == BodyType::STATIC; }

    Vec2 position() const;
    void setPosition(Vec2 position);
    double rotation() const;  // radians, not wrapped
    void setRotation(double rotation);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    void setVelocityX(double vx);
    void setVelocityY(double vy);
    double angularVel() const;
    void setAngularVel(double angularVel);
    // Torque for the coming step only; the setter replaces any earlier value.
    double torque() const;
    void setTorque(double torque);
    // Adds a force in world axes at the centre of mass, for the coming step.
    void applyLocalForce(Vec2 force);
    double mass() const;
    double inertia() const;

    ShapeList& shapes() { return shapes_; }
    const ShapeList& shapes() const { return shapes_; }
    // Puts one filter on every shape of the body.
    void setShapeFilters(std::shared_ptr<InteractionFilter> filter);
    CbTypeList& cbTypes() { return cbTypes_; }
    const CbTypeList& cbTypes() const { return cbTypes_; }
    std::shared_ptr<InteractionGroup> group() const { return group_; }
    void setGroup(std::shared_ptr<InteractionGroup> group) { group_ = std::move(group); }
    UserData& userData() { return userData_; }

    // The world the body is in, or nullptr.
    std::shared_ptr<Space> space() const { return space_.lock(); }
    // Enters or leaves a world. Throws Error for a body of a compound.
    void setSpace(std::shared_ptr<Space> space);
    std::shared_ptr<Compound> compound() const { return compound_.lock(); }

    // Bodies that interacted with this one in the last step: with SENSOR, the
    // bodies sensing it. depth is accepted for the engine's signature; only
    // direct interaction (depth 1) is kept.
    std::vector<std::shared_ptr<Body>> interactingBodies(InteractionType type, int depth = 1) const;
    // Every body joined to this one through constraints, at any depth, this
    // body included.
    std::vector<std::shared_ptr<Body>> connectedBodies() const;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    friend class Compound;
    friend class Constraint;
    friend class Space;
    void enterSpace(const std::shared_ptr<Space>& space);  // ignores the compound rule

    BodyType type_;
    ShapeList shapes_;
    CbTypeList cbTypes_;
    std::shared_ptr<InteractionGroup> group_;
    UserData userData_;
    std::weak_ptr<Space> space_;
    std::weak_ptr<Compound> compound_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nape
