#include "ui/display/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr QRgb White = 0xFFFFFFFFu;

// t/steps of d, to the nearest integer with halves away from zero, so the pixels a line
// takes depend only on its two points and not on the direction of the arithmetic.
int Scaled(int t, int d, int steps) {
    const long long v = (2LL * t * std::abs(d) + steps) / (2LL * steps);
    return static_cast<int>(d < 0 ? -v : v);
}

// A pen's line-to: the first point is painted, the end point (where the pen stays) is not.
// Pixels off the surface are left out.
void LineTo(QImage& surface, int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const int w = surface.width();
    const int h = surface.height();
    for (int t = 0; t < steps; ++t) {
        const int x = x0 + Scaled(t, dx, steps);
        const int y = y0 + Scaled(t, dy, steps);
        if (x >= 0 && x < w && y >= 0 && y < h)
            reinterpret_cast<QRgb*>(surface.scanLine(y))[x] = White;
    }
}

} // namespace

QPoint GridRowOffset(int i) {
    const double a = -0.5235987755982989;
    // In double precision sin(a) is exactly -0.5, so 12.5, 37.5 and 62.5 are true halves
    // here; the grid has always put them on 13, 38 and 63, hence halves away from zero.
    return {static_cast<int>(std::lround(25 * i * std::cos(a))),
            static_cast<int>(std::lround(25 * i * std::sin(a)))};
}

QImage MakeSurface(int w, int h) {
    QImage surface(w, h, QImage::Format_RGB32);
    surface.fill(Qt::black);
    return surface;
}

void DrawGrid(QImage& surface) {
    const int w2 = surface.width() / 2;
    const int h2 = surface.height() / 2;
    for (int i = -6; i <= 6; ++i) {
        const QPoint d = GridRowOffset(i);
        LineTo(surface, w2 - 150 + d.x(), h2 + d.y(), w2 + 150 + d.x(), h2 + d.y());
    }
    for (int i = -6; i <= 6; ++i)
        LineTo(surface, w2 + 25 * i - 130, h2 + 75, w2 + 25 * i + 130, h2 - 75);
}
