// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty), used to
// place gradients.
#pragma once

namespace nme {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Maps the gradient square (-819.2 .. 819.2) onto a width x height box
    // whose top-left corner is (tx, ty), turned by rotation radians.
    void createGradientBox(double width, double height, double rotation = 0, double tx = 0,
                           double ty = 0);
};

}  // namespace nme
