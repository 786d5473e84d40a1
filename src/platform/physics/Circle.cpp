/*
 * Creates the Chipmunk circle, without a body, from radius and centre, and hands it to the Shape
 * impl to adopt.
 */
#include "Circle.h"

#include "Impl.h"

namespace nape {

Circle::Circle(double radius, Vec2 localCOM, std::shared_ptr<Material> material,
               std::shared_ptr<InteractionFilter> filter)
    : Shape(true, std::move(material), std::move(filter)), radius_(radius), centre_(localCOM) {
    impl().adopt(cpCircleShapeNew(nullptr, radius_, toCp(centre_)));
}

}  // namespace nape
