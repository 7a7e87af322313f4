#include "ui/display/Trails.h"

#include <algorithm>
#include <cmath>

#include "ui/display/Sprites.h"
#include "ui/display/Surface.h"

using namespace kinemor;

namespace {

// A mass the motion follows: 0 makes a test particle, which moves as well. A negative or
// non-finite mass gives the body no path.
bool Followed(const TObj& body) {
    return std::isfinite(body.Mass) && body.Mass >= 0;
}

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Part t of the way to white: the hue stays, the colour grows lighter.
QRgb TowardsWhite(QRgb colour, double t) {
    const auto channel = [t](int c) { return static_cast<int>(std::lround(c + (255 - c) * t)); };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

} // namespace

double RelativeLuminance(QRgb colour) {
    return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
           0.0722 * Linear(qBlue(colour));
}

Trails::Trails() : grid_(MakeSurface(SurfaceWidth, SurfaceHeight)) {
    DrawGrid(grid_);
}

void Trails::Forget() {
    for (Last& l : last_)
        l = Last{};
    drawn_ = false;
}

QRgb Trails::PathColour(const TObj& body) {
    long long r = 0, g = 0, b = 0, n = 0;
    if (body.Image) {
        const QImage& picture = body.Image->Picture;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (row[x] == body.Image->Transparent) continue;
                r += qRed(row[x]);
                g += qGreen(row[x]);
                b += qBlue(row[x]);
                ++n;
            }
        }
    }
    if (n == 0) return qRgb(200, 200, 200);
    const double top = std::max({r, g, b, 1LL}) / double(n);
    // The brightest channel is lifted to 230, so a dark sprite still leaves a visible path.
    const double lift = 230.0 / top;
    const auto channel = [&](long long sum) {
        return std::clamp(static_cast<int>(std::lround(sum / double(n) * lift)), 0, 255);
    };
    const QRgb lifted = qRgb(channel(r), channel(g), channel(b));
    if (RelativeLuminance(lifted) >= LeastPathLuminance) return lifted;
    // A dark hue (a deep blue) is still dim at full strength: mixed with white, in small steps,
    // until a class sees it on black.
    for (int step = 1; step <= 100; ++step) {
        const QRgb lighter = TowardsWhite(lifted, step / 100.0);
        if (RelativeLuminance(lighter) >= LeastPathLuminance) return lighter;
    }
    return qRgb(255, 255, 255);
}

void Trails::Draw(const TItem& scene, QImage& surface, bool join) {
    const int w = surface.width();
    const int h = surface.height();
    for (int k = 1; k <= scene.Count; ++k) {
        const TObj& body = scene.Objs(k);
        Last& last = last_[k];
        std::optional<ScreenPoint> now;
        if (Followed(body)) now = SpriteCentre(body.Pos, w, h);
        if (!now || !OnSurface(*now, w, h)) {
            last.Known = false;
            continue;
        }
        if (!last.Coloured) {
            last.Colour = PathColour(body);
            last.Coloured = true;
        }
        if (join && last.Known) {
            PixelLine(surface, {last.At.X, last.At.Y}, {now->X, now->Y}, last.Colour, PathWidth,
                      true);
            drawn_ = true;
            if (recording_ && recorded_.size() < KeptRuns::MostSegments)
                recorded_.push_back({last.At, *now, last.Colour & 0xffffffu});
        }
        last.Known = true;
        last.At = *now;
    }
}
