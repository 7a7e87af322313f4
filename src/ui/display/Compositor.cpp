#include "ui/display/Compositor.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "core/model/DepthOrder.h"
#include "ui/display/Sprites.h"
#include "ui/display/Trails.h"

using namespace kinemor;

namespace {

// The part of a w x h rectangle at (x, y) that lies on the surface, in surface pixels.
// Worked out in 64 bits: a body far off the surface has huge corner values.
struct Clip {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Empty() const { return X0 >= X1 || Y0 >= Y1; }
};

Clip ClipToSurface(const QImage& surface, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, surface.width());
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, surface.height());
    if (x0 >= x1 || y0 >= y1) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

bool HasSprites(const TObj& o) {
    return o.Image && o.Back && !o.Image->Picture.isNull();
}

QRgb* Row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
const QRgb* ConstRow(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

void EraseOne(const TObj& o, QImage& surface) {
    const QImage& back = o.Back->Bitmap;
    const Clip c = ClipToSurface(surface, o.OldScrX, o.OldScrY, back.width(), back.height());
    if (c.Empty()) return;
    const size_t bytes = sizeof(QRgb) * static_cast<size_t>(c.X1 - c.X0);
    for (int y = c.Y0; y < c.Y1; ++y) {
        const QRgb* from = ConstRow(back, y - o.OldScrY) + (c.X0 - o.OldScrX);
        std::memcpy(Row(surface, y) + c.X0, from, bytes);
    }
}

void GrabOne(TObj& o, const QImage& surface) {
    QImage& back = o.Back->Bitmap;
    if (o.CurW <= 0 || o.CurH <= 0) {
        // Nothing is drawn at this size, so there is nothing to keep or to wipe later.
        back = QImage();
        return;
    }
    if (back.width() != o.CurW || back.height() != o.CurH)
        back = QImage(o.CurW, o.CurH, QImage::Format_RGB32);
    const Clip c = ClipToSurface(surface, o.ScrX, o.ScrY, o.CurW, o.CurH);
    // Off the surface there is no background; black keeps such pixels out of the overlay.
    if (c.Empty() || c.X1 - c.X0 != o.CurW || c.Y1 - c.Y0 != o.CurH) back.fill(Qt::black);
    if (c.Empty()) return;
    const size_t bytes = sizeof(QRgb) * static_cast<size_t>(c.X1 - c.X0);
    for (int y = c.Y0; y < c.Y1; ++y) {
        QRgb* to = Row(back, y - o.ScrY) + (c.X0 - o.ScrX);
        std::memcpy(to, ConstRow(surface, y) + c.X0, bytes);
    }
}

// Nearest-pixel stretch of the picture into the body's rectangle: destination pixel d of n
// samples source pixel (2d + 1) * size / (2n), the one under its centre.
void DrawStretched(const TObj& o, QImage& surface) {
    const QImage& picture = o.Image->Picture;
    const QRgb key = o.Image->Transparent;
    const Clip c = ClipToSurface(surface, o.ScrX, o.ScrY, o.CurW, o.CurH);
    if (c.Empty()) return;
    const long long srcW = picture.width();
    const long long srcH = picture.height();
    for (int y = c.Y0; y < c.Y1; ++y) {
        const long long dy = y - o.ScrY;
        const int sy = static_cast<int>((2 * dy + 1) * srcH / (2LL * o.CurH));
        const QRgb* from = ConstRow(picture, sy);
        QRgb* to = Row(surface, y);
        for (int x = c.X0; x < c.X1; ++x) {
            const long long dx = x - o.ScrX;
            const QRgb p = from[(2 * dx + 1) * srcW / (2LL * o.CurW)];
            if (p != key) to[x] = p;
        }
    }
}

// The grid under a body below the floor, laid over its sprite: every pixel of Back that
// is not black, or of the grid image at the same place of the surface.
void DrawFloorOverlay(const TObj& o, QImage& surface, const QImage* floorGrid) {
    const QImage& back = o.Back->Bitmap;
    const Clip c = ClipToSurface(surface, o.ScrX, o.ScrY, back.width(), back.height());
    if (c.Empty()) return;
    if (floorGrid && floorGrid->size() != surface.size()) floorGrid = nullptr;
    for (int y = c.Y0; y < c.Y1; ++y) {
        const QRgb* from = ConstRow(back, y - o.ScrY);
        const QRgb* grid = floorGrid ? ConstRow(*floorGrid, y) : nullptr;
        QRgb* to = Row(surface, y);
        for (int x = c.X0; x < c.X1; ++x) {
            const QRgb p = grid ? grid[x] : from[x - o.ScrX];
            if (qRed(p) | qGreen(p) | qBlue(p)) to[x] = p;
        }
    }
}

} // namespace

void EraseSprites(TItem& scene, QImage& surface) {
    for (int k = 1; k <= scene.Count; ++k) {
        const TObj& o = scene.Objs(k);
        if (HasSprites(o)) EraseOne(o, surface);
    }
}

void GrabBacks(TItem& scene, QImage& surface) {
    for (int k = 1; k <= scene.Count; ++k)
        scene.Objs(k).KeepScreen();
    for (int k = 1; k <= scene.Count; ++k) {
        TObj& o = scene.Objs(k);
        o.SrcRect = {0, 0, o.CurW, o.CurH};
        o.DstRect = {o.ScrX, o.ScrY, o.ScrX + o.CurW, o.ScrY + o.CurH};
        if (HasSprites(o)) GrabOne(o, surface);
    }
}

void DrawSprites(TItem& scene, QImage& surface, const QImage* floorGrid) {
    for (int k = 1; k <= scene.Count; ++k) {
        assert(scene.Order(k) >= 1 && scene.Order(k) <= scene.Count);
        const TObj& o = scene.Objs(scene.Order(k));
        if (!HasSprites(o) || o.CurW <= 0 || o.CurH <= 0) continue;
        DrawStretched(o, surface);
        if (o.Pos.Z < 0) DrawFloorOverlay(o, surface, floorGrid);
    }
}

void DrawFrame(TItem& scene, QImage& surface, Trails* trails, bool join) {
    SortByDepth(scene);
    EraseSprites(scene, surface);
    if (trails) trails->Draw(scene, surface, join);
    GrabBacks(scene, surface);
    DrawSprites(scene, surface, trails ? &trails->Grid() : nullptr);
}
