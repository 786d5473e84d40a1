#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CbType.h"

namespace nape {

class Shape;

// One touching pair of shapes: shape1 on the body tagged with the listener's
// options1, shape2 on the other.
struct Arbiter {
    std::shared_ptr<Shape> shape1;
    std::shared_ptr<Shape> shape2;
};

struct InteractionCallback {
    std::vector<Arbiter> arbiters;
};

// Reports collisions between bodies tagged with options1 on one side and
// options2 on the other: BEGIN in the step where a pair starts colliding,
// ONGOING in every step in which it collides (the first one included).
// Only collisions are reported: a listener for SENSOR is never called.
class InteractionListener {
  public:
    using Handler = std::function<void(InteractionCallback&)>;
    InteractionListener(CbEvent event, InteractionType interactionType,
                        std::shared_ptr<CbType> options1, std::shared_ptr<CbType> options2,
                        Handler handler)
        : event(event),
          interactionType(interactionType),
          options1(std::move(options1)),
          options2(std::move(options2)),
          handler(std::move(handler)) {}

    CbEvent event;
    InteractionType interactionType;
    std::shared_ptr<CbType> options1;
    std::shared_ptr<CbType> options2;
    Handler handler;
};

}  // namespace nape
