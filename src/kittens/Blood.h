// A drop of blood thrown out when a kitten dies. The class keeps every drop
// of the running level, updated once per tick and cleared with the level.
#pragma once

#include <memory>
#include <vector>

#include "core/Entity.h"

namespace quillowan {

class Blood : public Entity {
  public:
    explicit Blood(nape::Vec2 pos);

    double counter;  // ticks left to live

    static inline std::shared_ptr<std::vector<std::shared_ptr<Blood>>> bloods;

    void update() override;
    void init() override;
    std::uint32_t color() override;
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;

    static void updateAll();
    static void cleanAll();
};

}  // namespace quillowan
