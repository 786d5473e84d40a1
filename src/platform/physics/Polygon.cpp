/*
 * Builds a Polygon's Chipmunk shape from its vertices and keeps the vertices as they were given.
 * Also offers rectangle vertex helpers and a centroid computed from the stored vertices.
 */
#include "Polygon.h"

#include "Impl.h"

namespace nape {

namespace {

std::vector<cpVect> cpVerts(const std::vector<Vec2>& verts) {
    std::vector<cpVect> out;
    out.reserve(verts.size());
    for (const Vec2& v : verts) out.push_back(cpv(v.x, v.y));
    return out;
}

}  // namespace

Polygon::Polygon(std::vector<Vec2> localVerts, std::shared_ptr<Material> material,
                 std::shared_ptr<InteractionFilter> filter)
    : Shape(false, std::move(material), std::move(filter)), verts_(std::move(localVerts)) {
    // Checked before any Chipmunk shape is made.
    if (verts_.size() < 3) throw Error("A Polygon needs at least 3 vertices");
    const std::vector<cpVect> verts = cpVerts(verts_);
    // Chipmunk takes the convex hull, so either winding is accepted.
    impl().adopt(cpPolyShapeNew(nullptr, static_cast<int>(verts.size()), verts.data(),
                                cpTransformIdentity, 0));
}

std::vector<Vec2> Polygon::rect(double x, double y, double width, double height) {
    // Corners run top-left, top-right, bottom-right, bottom-left in y-down screen coordinates.
    return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

std::vector<Vec2> Polygon::box(double width, double height) {
    // Example: box(4, 2) is rect(-2, -1, 4, 2), with corners (-2,-1), (2,-1), (2,1), (-2,1).
    return rect(-width / 2, -height / 2, width, height);
}

Vec2 Polygon::localCOM() const {
    const std::vector<cpVect> verts = cpVerts(verts_);
    return fromCp(cpCentroidForPoly(static_cast<int>(verts.size()), verts.data()));
}

}  // namespace nape
