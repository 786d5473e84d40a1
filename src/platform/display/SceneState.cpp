/*
 * Flattens the stage tree into a list of numbers, so that a frame whose list equals the last drawn
 * one can skip redrawing. noteChange bumps a counter at the head of the list for changes the
 * numbers cannot show, such as a text field's new text.
 */
#include "detail/SceneState.h"

#include "DisplayObjectContainer.h"
#include "Stage.h"
#include "TextField.h"

namespace nme::detail {

namespace {

std::uint64_t changes = 0;

// Each object adds its place, angle and visibility in tree order. A text field adds its size, and
// a container adds its children in index order.
void describe(const DisplayObject& object, std::vector<double>& out) {
    out.insert(out.end(),
               {object.x(), object.y(), object.rotation(), object.visible() ? 1.0 : 0.0});
    if (const auto* field = dynamic_cast<const TextField*>(&object)) {
        out.insert(out.end(), {field->width(), field->height()});
    } else if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i) {
            describe(*container->getChildAt(i), out);
        }
    }
}

}  // namespace

void noteChange() {
    ++changes;
}

std::vector<double> describeScene(const Stage& stage, int width, int height) {
    // The header holds the change count, the pixel size, the scale mode and the alignment, so a
    // resize or mode change alone also makes the list differ.
    std::vector<double> out{static_cast<double>(changes), static_cast<double>(width),
                            static_cast<double>(height), static_cast<double>(stage.scaleMode()),
                            static_cast<double>(stage.align())};
    describe(stage, out);
    return out;
}

}  // namespace nme::detail
