#include "ui/display/MarkDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/display/Surface.h"
#include "ui/widgets/DialogLook.h"

using namespace kinemor;

QFont MarkFont() {
    return DialogLook::CondensedPixelFont(MarkLabelPixels);
}

QRgb Dimmed(QRgb colour, double share) {
    const auto channel = [share](int c) { return static_cast<int>(std::lround(c * share)); };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

QRect MarkLabelPlace(int x, int y, QSize label, QSize surface, const std::vector<QRect>& taken) {
    const int right = x + MarkRadius + 2;
    const int left = x - MarkRadius - 2 - label.width() + 1;
    const int above = y - MarkRadius - 1 - label.height();
    const int below = y + MarkRadius + 1;
    // Beside the ring first, then a row further up or down at a time, right before left.
    std::vector<QPoint> corners;
    for (int k = 0; k <= 8; ++k) {
        const int step = k * (label.height() + 1);
        for (int side : {right, left}) {
            corners.push_back({side, above - step});
            corners.push_back({side, below + step});
        }
    }
    std::optional<QRect> first;
    for (const QPoint& corner : corners) {
        QRect place(corner, label);
        // A label that would leave the surface lies inside it.
        place.moveLeft(std::clamp(place.left(), 0, std::max(0, surface.width() - label.width())));
        place.moveTop(std::clamp(place.top(), 0, std::max(0, surface.height() - label.height())));
        // Never over its own ring.
        const QRect ring(x - MarkRadius, y - MarkRadius, 2 * MarkRadius + 1, 2 * MarkRadius + 1);
        if (place.intersects(ring)) continue;
        if (!first) first = place;
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const QRect& t) { return t.intersects(place); }))
            return place;
    }
    return first.value_or(QRect(
        QPoint(std::clamp(right, 0, std::max(0, surface.width() - label.width())), 0), label));
}

bool DrawMark(QImage& surface, const PathMark& mark, std::vector<QRect>& taken, bool kept) {
    const std::optional<ScreenPoint> at = SpriteCentre(mark.Pos, surface.width(), surface.height());
    if (!at || !OnSurface(*at, surface.width(), surface.height())) return false;
    const QColor colour = kept ? QColor(Dimmed(MarkColour, KeptShare)) : QColor(MarkColour);
    QPainter p(&surface);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, kept ? 1 : 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(at->X + 0.5, at->Y + 0.5), MarkRadius, MarkRadius);
    const QString text = QString::fromStdString(MarkLabel(mark));
    p.setFont(MarkFont());
    const QFontMetrics metrics(p.font());
    const QSize size(metrics.horizontalAdvance(text) + 2, metrics.height());
    const QRect place = MarkLabelPlace(at->X, at->Y, size, surface.size(), taken);
    taken.push_back(place);
    // On black, as the surface is: the grid and the paths under a label would cut its letters.
    p.fillRect(place, Qt::black);
    p.setPen(colour);
    p.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, text);
    return true;
}

void DrawKeptRun(QImage& surface, const KeptRun& run, std::vector<QRect>& taken) {
    for (const PathSegment& s : run.Segments)
        PixelLine(surface, {s.From.X, s.From.Y}, {s.To.X, s.To.Y},
                  Dimmed(0xff000000u | s.Colour, KeptShare), 1, true);
    for (const PathMark& m : run.Marks)
        DrawMark(surface, m, taken, true);
}
