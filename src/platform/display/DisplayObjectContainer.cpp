/*
 * Keeps the child list and the parent links in step: every insert and remove updates both sides
 * and calls noteChange. hitTest searches from the topmost child down, in local coordinates. render
 * draws the container's own content first, then its children.
 */
#include "DisplayObjectContainer.h"

#include <algorithm>

#include "detail/Renderer.h"
#include "detail/SceneState.h"

namespace nme {

// Children still linked to this container lose the link, so they do not point to a destroyed
// parent.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_) {
        if (child->parent_ == this) child->parent_ = nullptr;
    }
}

void DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // The child is removed before numChildren is read. A child that is already here therefore
    // moves to the top instead of landing one past the end.
    if (child && child->parent_) child->parent_->removeChild(child);
    addChildAt(std::move(child), numChildren());
}

void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return;
    // An object cannot hold itself or one of its ancestors.
    for (const DisplayObject* above = this; above; above = above->parent_) {
        if (above == child.get()) return;
    }
    if (child->parent_) child->parent_->removeChild(child);
    // The clamp runs after any removal from this container. For example, with 3 children, index 10
    // becomes 3, which appends the child.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
    detail::noteChange();
}

void DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    // Children are matched by pointer identity.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    (*found)->parent_ = nullptr;
    children_.erase(found);
    detail::noteChange();
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    // The walk goes up from child, so this is true for the container itself and for any descendant
    // at any depth.
    for (const DisplayObject* object = child; object; object = object->parent()) {
        if (object == this) return true;
    }
    return false;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[i].get() == child) return i;
    }
    return -1;
}

DisplayObject* DisplayObjectContainer::hitTest(double px, double py) {
    // An invisible container hides every child from hit testing.
    if (!visible()) return nullptr;
    double lx, ly;
    toLocal(px, py, lx, ly);
    // Children lie on top of the container's own drawing.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        if (DisplayObject* hit = (*child)->hitTest(lx, ly)) return hit;
    }
    // The container's own drawing is tested only after every child has missed.
    return coversOwn(lx, ly) ? this : nullptr;
}

void DisplayObjectContainer::render(Renderer& renderer) {
    if (!visible()) return;
    Renderer::Local local(renderer, *this);
    // A container that cannot be placed draws nothing, children included. Outside reach, only its
    // own drawing is skipped.
    if (!local.placed()) return;
    if (local.inReach()) renderOwn(renderer);
    for (const auto& child : children_) child->render(renderer);
}

}  // namespace nme
