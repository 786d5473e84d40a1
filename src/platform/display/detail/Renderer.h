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
    // cairo holds coordinates in 24.8 fixed point, which wraps round past
    // 2^23 pixels: a shape placed beyond would show up somewhere on the
    // target. An object whose origin lies within half that reach keeps its
    // drawing (of far smaller size) inside it.
    static constexpr double reach = 0x1p22;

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

        // False when the object's place or angle is no finite number on the
        // device: then neither it nor its children can be placed.
        bool placed() const { return placed_; }
        // False when the object lies so far off that cairo cannot draw it
        // (see reach); its children, placed relative to it, may still show.
        bool inReach() const { return inReach_; }

      private:
        cairo_t* cr_;
        bool placed_ = false;
        bool inReach_ = false;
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
