// The root sprite of the application (Lib::current()).
#pragma once

#include "Sprite.h"

namespace nme {

class MovieClip : public Sprite {};

}  // namespace nme
