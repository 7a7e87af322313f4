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

} // namespace

void PixelLine(QImage& surface, QPoint from, QPoint to, QRgb colour, int width, bool last) {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const int w = surface.width();
    const int h = surface.height();
    // A square brush centred on the line: for an even width the extra pixel goes right and down.
    const int back = (width - 1) / 2;
    for (int t = 0; t < steps + (last ? 1 : 0); ++t) {
        const int x = from.x() + (steps == 0 ? 0 : Scaled(t, dx, steps)) - back;
        const int y = from.y() + (steps == 0 ? 0 : Scaled(t, dy, steps)) - back;
        for (int by = std::max(y, 0); by < std::min(y + width, h); ++by) {
            QRgb* row = reinterpret_cast<QRgb*>(surface.scanLine(by));
            for (int bx = std::max(x, 0); bx < std::min(x + width, w); ++bx)
                row[bx] = colour;
        }
    }
}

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
        PixelLine(surface, {w2 - 150 + d.x(), h2 + d.y()}, {w2 + 150 + d.x(), h2 + d.y()}, White, 1,
                  false);
    }
    for (int i = -6; i <= 6; ++i)
        PixelLine(surface, {w2 + 25 * i - 130, h2 + 75}, {w2 + 25 * i + 130, h2 - 75}, White, 1,
                  false);
}
