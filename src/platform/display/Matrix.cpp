#include "Matrix.h"

#include <cmath>

namespace nme {

void Matrix::createGradientBox(double width, double height, double rotation, double tx, double ty) {
    // The gradient square is 1638.4 wide: scale it to the box, turn it, and
    // move its centre to the box's centre.
    double c = std::cos(rotation);
    double s = std::sin(rotation);
    a = c * width / 1638.4;
    b = s * width / 1638.4;
    this->c = -s * height / 1638.4;
    d = c * height / 1638.4;
    this->tx = tx + width / 2;
    this->ty = ty + height / 2;
}

}  // namespace nme
