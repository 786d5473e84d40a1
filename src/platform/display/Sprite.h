// A container with vector drawing of its own, beneath its children.
#pragma once

#include "DisplayObjectContainer.h"
#include "Graphics.h"

namespace nme {

class Sprite : public DisplayObjectContainer {
  public:
    Sprite();
    Graphics& graphics() { return graphics_; }
    double width() const override;
    double height() const override;
    DisplayObject* hitTest(double px, double py) override;
    void render(Renderer& renderer) override;

  private:
    Graphics graphics_;
};

}  // namespace nme
