// A container with vector drawing of its own, beneath its children.
#pragma once

#include "DisplayObjectContainer.h"
#include "Graphics.h"

namespace nme {

class Sprite : public DisplayObjectContainer {
  public:
    Sprite();
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    double width() const override;
    double height() const override;

  protected:
    void renderOwn(Renderer& renderer) override;
    bool coversOwn(double lx, double ly) const override;

  private:
    Graphics graphics_;
};

}  // namespace nme
