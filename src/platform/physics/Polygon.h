#pragma once

#include <memory>
#include <vector>

#include "Shape.h"

namespace nape {

// A convex shape given by its corners: boxes, legs, floors and walls.
class Polygon : public Shape {
  public:
    // A convex polygon from vertices in body coordinates.
    explicit Polygon(std::vector<Vec2> localVerts, std::shared_ptr<Material> material = nullptr,
                     std::shared_ptr<InteractionFilter> filter = nullptr);
    // Vertices of the axis-aligned rectangle with top-left corner (x, y).
    static std::vector<Vec2> rect(double x, double y, double width, double height);
    // Vertices of a width x height rectangle centred on the origin.
    static std::vector<Vec2> box(double width, double height);
    // The vertices in the order they were given.
    const std::vector<Vec2>& localVerts() const { return verts_; }
    Vec2 localCOM() const override;

  private:
    std::vector<Vec2> verts_;
};

}  // namespace nape
