// A display object with children, drawn in child order (later ones on top).
#pragma once

#include <memory>
#include <vector>

#include "DisplayObject.h"

namespace nme {

class DisplayObjectContainer : public DisplayObject {
  public:
    ~DisplayObjectContainer() override;
    // Appends on top of every other child (moving it if it has a parent).
    void addChild(std::shared_ptr<DisplayObject> child);
    // Inserts at index; 0 puts the child beneath all others.
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removing an object that is not a child does nothing.
    void removeChild(const std::shared_ptr<DisplayObject>& child);
    bool contains(const DisplayObject* child) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const { return children_.at(index); }
    int getChildIndex(const DisplayObject* child) const;

    DisplayObject* hitTest(double px, double py) override;
    void render(Renderer& renderer) override;

  protected:
    // What the container draws of its own beneath its children, and whether
    // that covers a point in its own coordinates: nothing, here.
    virtual void renderOwn(Renderer&) {}
    virtual bool coversOwn(double, double) const { return false; }

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace nme
