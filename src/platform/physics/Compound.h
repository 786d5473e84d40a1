#pragma once

#include <memory>

#include "ObjectList.h"

namespace nape {

class Body;
class Constraint;
class Space;

// Bodies and constraints that enter and leave a world together.
class Compound : public std::enable_shared_from_this<Compound> {
  public:
    class BodyList : public ObjectList<Body> {
      public:
        void add(std::shared_ptr<Body> body);
        void clear();

      private:
        friend class Compound;
        Compound* owner_ = nullptr;
    };
    class ConstraintList : public ObjectList<Constraint> {
      public:
        void add(std::shared_ptr<Constraint> constraint);
        void clear();

      private:
        friend class Compound;
        Compound* owner_ = nullptr;
    };

    Compound();
    ~Compound();
    Compound(const Compound&) = delete;
    Compound& operator=(const Compound&) = delete;

    std::shared_ptr<Space> space() const { return space_.lock(); }
    // Moves every body and constraint of the compound into the world (or out
    // of it, for nullptr).
    void setSpace(std::shared_ptr<Space> space);
    BodyList& bodies() { return bodies_; }
    ConstraintList& constraints() { return constraints_; }

  private:
    BodyList bodies_;
    ConstraintList constraints_;
    std::weak_ptr<Space> space_;
};

}  // namespace nape
