#include "ui/display/MarkDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/display/Surface.h"
#include "ui/widgets/DialogLook.h"

QFont MarkFont() {
    return DialogLook::CondensedPixelFont(MarkLabelPixels);
}

QRgb Dimmed(QRgb colour, double share) {
    const auto channel = [share](int c) { return static_cast<int>(std::lround(c * share)); };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

QRect MarkLabelPlace(int x, int y, QSize label, QSize surface) {
    QRect place(QPoint(x + MarkRadius + 2, y - MarkRadius - 1 - label.height()), label);
    // A label that would leave the surface lies inside it, beside its mark where it can.
    if (place.right() >= surface.width()) place.moveRight(x - MarkRadius - 2);
    if (place.top() < 0) place.moveTop(y + MarkRadius + 1);
    place.moveLeft(std::clamp(place.left(), 0, std::max(0, surface.width() - label.width())));
    place.moveTop(std::clamp(place.top(), 0, std::max(0, surface.height() - label.height())));
    return place;
}

bool DrawMark(QImage& surface, const PathMark& mark, bool kept) {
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
    const QRect place = MarkLabelPlace(at->X, at->Y, size, surface.size());
    p.setPen(colour);
    p.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, text);
    return true;
}

void DrawKeptRun(QImage& surface, const KeptRun& run) {
    for (const PathSegment& s : run.Segments)
        PixelLine(surface, {s.From.X, s.From.Y}, {s.To.X, s.To.Y},
                  Dimmed(0xff000000u | s.Colour, KeptShare), 1, true);
    for (const PathMark& m : run.Marks)
        DrawMark(surface, m, true);
}
