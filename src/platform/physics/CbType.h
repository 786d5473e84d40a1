#pragma once

namespace nape {

enum class InteractionType { COLLISION, SENSOR, FLUID, ANY };
enum class CbEvent { BEGIN, ONGOING, END };

// A callback tag; compared by identity.
class CbType {};

}  // namespace nape
