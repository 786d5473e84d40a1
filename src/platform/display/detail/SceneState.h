// Tells the window whether the picture can have changed since the last frame,
// so that an unchanged stage is not drawn again. Private to the display layer.
#pragma once

#include <vector>

namespace nme {
class Stage;
}

namespace nme::detail {

// Called by every change that the tree's plain values do not show: drawing
// commands, text, children added or removed.
void noteChange();

// Everything that decides the picture of a stage in a window of the given
// size, as a list of numbers: two equal lists mean the same picture.
std::vector<double> describeScene(const Stage& stage, int width, int height);

}  // namespace nme::detail
