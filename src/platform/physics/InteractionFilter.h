#pragma once

#include <cstdint>

namespace nape {

// Which pairs of shapes collide and which only sense each other. Two shapes
// collide if each one's collisionGroup shares a bit with the other's
// collisionMask and one of the bodies can move; a pair that does not collide
// senses if the same holds for sensorGroup and sensorMask.
struct InteractionFilter {
    std::int32_t collisionGroup = 1;
    std::int32_t collisionMask = -1;
    std::int32_t sensorGroup = 1;
    std::int32_t sensorMask = -1;
    std::int32_t fluidGroup = 1;
    std::int32_t fluidMask = -1;

    InteractionFilter() = default;
    InteractionFilter(std::int32_t collisionGroup, std::int32_t collisionMask,
                      std::int32_t sensorGroup = 1, std::int32_t sensorMask = -1,
                      std::int32_t fluidGroup = 1, std::int32_t fluidMask = -1)
        : collisionGroup(collisionGroup),
          collisionMask(collisionMask),
          sensorGroup(sensorGroup),
          sensorMask(sensorMask),
          fluidGroup(fluidGroup),
          fluidMask(fluidMask) {}
};

}  // namespace nape
