#pragma once

#include <memory>
#include <vector>

#include "InteractionListener.h"
#include "ObjectList.h"
#include "Vec2.h"

namespace nape {

class Body;
class Constraint;

// The world: it owns the bodies and constraints put in it and advances them
// one fixed step at a time, then reports collisions to its listeners.
class Space : public std::enable_shared_from_this<Space> {
  public:
    class ListenerList : public ObjectList<InteractionListener> {
      public:
        void add(std::shared_ptr<InteractionListener> listener) {
            items_.push_back(std::move(listener));
        }
    };

    // World drag: every body loses 0.015 of its linear and angular velocity
    // per second.
    explicit Space(Vec2 gravity = {});
    ~Space();
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    Vec2 gravity() const { return gravity_; }
    // Advances the world by dt seconds. A step begins by merging each weld
    // that holds its bodies into one rigid body (WeldJoint.h). Listeners run
    // before step returns; force and torque set on bodies are cleared
    // afterwards.
    void step(double dt, int velocityIterations = 10, int positionIterations = 10);
    ListenerList& listeners() { return listeners_; }
    const std::vector<std::shared_ptr<Body>>& bodies() const { return bodies_; }
    const std::vector<std::shared_ptr<Constraint>>& constraints() const { return constraints_; }

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    friend class Body;
    friend class Constraint;
    Vec2 gravity_;
    ListenerList listeners_;
    std::vector<std::shared_ptr<Body>> bodies_;
    std::vector<std::shared_ptr<Constraint>> constraints_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nape
