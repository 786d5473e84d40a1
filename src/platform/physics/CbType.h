#pragma once

namespace nape {

enum class InteractionType { COLLISION, SENSOR, ANY };
// When a listener hears of a collision (InteractionListener.h).
enum class CbEvent { BEGIN, ONGOING };

// A callback tag; compared by identity.
class CbType {};

}  // namespace nape
