#pragma once

#include <memory>

#include "InteractionFilter.h"
#include "Material.h"
#include "UserData.h"
#include "Vec2.h"

namespace nape {

class Body;

// The solid part of a body: its outline, its material and the filter that
// decides what it touches. A shape belongs to at most one body.
class Shape : public std::enable_shared_from_this<Shape> {
  public:
    virtual ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    bool isCircle() const;
    bool isPolygon() const;
    // The body this shape was added to, or nullptr.
    std::shared_ptr<Body> body() const;
    UserData& userData() { return userData_; }
    std::shared_ptr<Material> material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<InteractionFilter> filter() const { return filter_; }
    void setFilter(std::shared_ptr<InteractionFilter> filter);
    // Centre of mass in body coordinates.
    virtual Vec2 localCOM() const = 0;
    double area() const;

    struct Impl;
    Impl& impl() { return *impl_; }

  protected:
    Shape(bool circle, std::shared_ptr<Material> material,
          std::shared_ptr<InteractionFilter> filter);

  private:
    bool circle_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<InteractionFilter> filter_;
    UserData userData_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nape
