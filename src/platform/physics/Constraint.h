/*
 * Declares the base of every joint: it holds two bodies that must not be null, an active flag that
 * starts true, and weak links to its Space and Compound. Subclasses create it and add their
 * Chipmunk parts through impl_, while Compound and Space move it between worlds through
 * enterSpace.
 */
#pragma once

#include <memory>

namespace nape {

class Body;
class Compound;
class Space;

// A joint between two bodies, simulated while it is in a world and active.
class Constraint : public std::enable_shared_from_this<Constraint> {
  public:
    virtual ~Constraint();
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;

    std::shared_ptr<Body> body1() const { return body1_; }
    std::shared_ptr<Body> body2() const { return body2_; }
    // An inactive constraint is not simulated.
    bool active() const { return active_; }
    void setActive(bool active);
    double maxForce() const;
    void setMaxForce(double maxForce);
    std::shared_ptr<Space> space() const { return space_.lock(); }
    void setSpace(std::shared_ptr<Space> space);
    std::shared_ptr<Compound> compound() const { return compound_.lock(); }

    struct Impl;
    Impl& impl() { return *impl_; }

  protected:
    // Throws Error when either body is null.
    Constraint(std::shared_ptr<Body> body1, std::shared_ptr<Body> body2);
    std::unique_ptr<Impl> impl_;

  private:
    friend class Compound;
    friend class Space;
    void enterSpace(const std::shared_ptr<Space>& space);

    std::shared_ptr<Body> body1_;
    std::shared_ptr<Body> body2_;
    bool active_ = true;
    // Weak, so a joint never keeps its world alive.
    std::weak_ptr<Space> space_;
    std::weak_ptr<Compound> compound_;
};

}  // namespace nape
