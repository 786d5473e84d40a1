// The vector drawing of one sprite: fills, gradients, outlines and shapes.
// Commands accumulate until clear().
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Matrix.h"

namespace nme {

enum class GradientType { LINEAR, RADIAL };

class Graphics {
  public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void beginFill(std::uint32_t color, double alpha = 1);
    void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors,
                           std::vector<double> alphas, std::vector<int> ratios, Matrix matrix = {});
    void endFill();
    // thickness NaN turns the outline off.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(),
                   std::uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawCircle(double x, double y, double radius);
    void drawRect(double x, double y, double width, double height);
    // Corner ellipse diameters; ellipseHeight NaN means ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void clear();

    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nme
