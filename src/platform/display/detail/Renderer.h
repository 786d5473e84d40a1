// The cairo context that display objects draw themselves into. Private to the
// display layer: the public headers know Renderer only by name.
#pragma once

#include <optional>

#include "../DisplayObject.h"
#include "CairoHandles.h"

namespace nme {

class Stage;

class Renderer {
  public:
    explicit Renderer(cairo_t* cr);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    cairo_t* cairo() const { return cr_; }

    // Draws in an object's own coordinates for as long as it lives.
    class Local {
      public:
        Local(Renderer& renderer, const DisplayObject& object);
        ~Local();
        Local(const Local&) = delete;
        Local& operator=(const Local&) = delete;

      private:
        cairo_t* cr_;
    };

    // Fills a disc of one colour (circle in current coordinates) straight
    // into the pixels, without cairo's per-fill cost: the game's drops and
    // heads are many small discs. False when the target is not an image of
    // ours, and the caller fills through cairo.
    bool fillDisc(double x, double y, double radius, double red, double green, double blue,
                  double alpha);

    // Paints the background and the stage, placed in a width x height target
    // as the window shows it.
    static void drawStage(cairo_t* cr, Stage& stage, int width, int height);

  private:
    // The target's pixels and the device rectangle that drawing may touch.
    struct Pixels {
        cairo_surface_t* surface;
        unsigned char* data;
        int stride;
        bool opaque;  // RGB24: no alpha to keep
        int left, top, right, bottom;
    };

    cairo_t* cr_;
    std::optional<Pixels> pixels_;
};

}  // namespace nme
