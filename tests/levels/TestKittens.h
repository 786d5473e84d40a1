// A kitten for the level tests: it remembers how often it was updated and
// how often by the time it died, and can breed a fixed number of plain
// children while logging who bred with whom.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "kittens/Kitten.h"
#include "levels/Level.h"

namespace quillowan::testing {

class TestKitten : public Kitten {
  public:
    TestKitten(int tag, double x, double y, std::shared_ptr<nape::InteractionFilter> filter)
        : Kitten(x, y, std::move(filter)), tag(tag) {}

    // One record per breedWith: the two parents' tags and the children made.
    struct Litter {
        int a, b;
        std::vector<std::shared_ptr<Kitten>> children;
    };
    static inline std::vector<Litter> litters;
    static inline int litterSize = 3;

    int tag;
    int updates = 0;
    int updatesAtDeath = -1;

    void update() override {
        ++updates;
        Kitten::update();
    }

    void kill() override {
        if (!active) return;
        updatesAtDeath = updates;
        Kitten::kill();
    }

    KittenList breedWith(const std::shared_ptr<Kitten>& other) override {
        Litter litter{tag, std::static_pointer_cast<TestKitten>(other)->tag, {}};
        KittenList children;
        for (int i = 0; i < litterSize; ++i) {
            const auto child = levels::Level::current->createKitten();
            litter.children.push_back(child);
            children.add(child);
        }
        litters.push_back(std::move(litter));
        return children;
    }
};

// A new test kitten at the entrance of a level, with that level's filter.
inline std::shared_ptr<TestKitten> testKittenFor(const levels::Level& level, int tag = 0) {
    return std::make_shared<TestKitten>(tag, level.entrancePos.x, level.entrancePos.y,
                                        level.kittenFilter);
}

}  // namespace quillowan::testing
