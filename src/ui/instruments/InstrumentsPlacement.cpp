#include "ui/instruments/InstrumentsPlacement.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

long long Covered(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// Every place from first to last in steps, the last one included.
std::vector<int> Places(int first, int last, int step) {
    std::vector<int> places;
    for (int at = first; at < last; at += step)
        places.push_back(at);
    places.push_back(last);
    return places;
}

bool Clear(const QRect& window, const std::vector<QRect>& keep) {
    return std::none_of(keep.begin(), keep.end(),
                        [&](const QRect& k) { return window.intersects(k); });
}

// The place of a window of this size within the room that covers none of keep and the least of
// the surface, then of the main window; scanned from the top left, so the first of equals wins.
struct Covering {
    QPoint At;
    long long Surface = 0; // pixels of the surface the window covers there
};
std::optional<Covering> LeastCovering(QRect room, QRect mainFrame, QRect surface,
                                      const std::vector<QRect>& keep, QSize frame) {
    if (frame.width() > room.width() || frame.height() > room.height()) return std::nullopt;
    std::optional<QPoint> best;
    long long bestSurface = 0, bestMain = 0;
    for (int y : Places(room.top(), room.bottom() + 1 - frame.height(), 4))
        for (int x : Places(room.left(), room.right() + 1 - frame.width(), 4)) {
            const QRect window(QPoint(x, y), frame);
            if (!Clear(window, keep)) continue;
            const long long onSurface = Covered(window, surface);
            const long long onMain = Covered(window, mainFrame);
            if (!best || onSurface < bestSurface ||
                (onSurface == bestSurface && onMain < bestMain)) {
                best = QPoint(x, y);
                bestSurface = onSurface;
                bestMain = onMain;
            }
        }
    if (!best) return std::nullopt;
    return Covering{*best, bestSurface};
}

} // namespace

QPoint PlaceInstruments(QRect room, QRect mainFrame, QRect surface, QSize frame) {
    const auto within = [&](int at, int least, int length, int span) {
        return std::clamp(at, least, std::max(least, least + span - length));
    };
    const int alongY = within(mainFrame.top(), room.top(), frame.height(), room.height());
    const int alongX = within(mainFrame.left(), room.left(), frame.width(), room.width());
    const QPoint beside[] = {
        {mainFrame.right() + 1, alongY},
        {mainFrame.left() - frame.width(), alongY},
        {alongX, mainFrame.bottom() + 1},
        {alongX, mainFrame.top() - frame.height()},
    };
    for (const QPoint& at : beside) {
        const QRect window(at, frame);
        if (room.contains(window) && !window.intersects(mainFrame)) return at;
    }

    // No room beside it: the least covered surface, in steps of a few pixels over the room.
    QPoint best = room.topLeft();
    long long bestSurface = std::numeric_limits<long long>::max();
    long long bestMain = bestSurface;
    const int lastX = std::max(room.left(), room.right() + 1 - frame.width());
    const int lastY = std::max(room.top(), room.bottom() + 1 - frame.height());
    for (int y : Places(room.top(), lastY, 8))
        for (int x : Places(room.left(), lastX, 8)) {
            const QRect window(QPoint(x, y), frame);
            const long long onSurface = Covered(window, surface);
            const long long onMain = Covered(window, mainFrame);
            if (onSurface < bestSurface || (onSurface == bestSurface && onMain < bestMain)) {
                best = {x, y};
                bestSurface = onSurface;
                bestMain = onMain;
            }
        }
    return best;
}

InstrumentsPlace PlaceInstrumentsClear(QRect room, QRect mainFrame, QRect surface,
                                       const std::vector<QRect>& keep, QSize frame, QSize least) {
    const QPoint beside = PlaceInstruments(room, mainFrame, surface, frame);
    const QRect besideWindow(beside, frame);
    if (room.contains(besideWindow) && !besideWindow.intersects(mainFrame))
        return {beside, frame, false};
    const auto whole = LeastCovering(room, mainFrame, surface, keep, frame);
    least = least.boundedTo(frame);
    const auto compact = LeastCovering(room, mainFrame, surface, keep, least);
    // The whole window where it hides no more of the surface than the compact one would.
    if (whole && (!compact || whole->Surface <= compact->Surface)) return {whole->At, frame, false};
    if (compact) {
        // As large as the room and the controls let it grow: right and down, then up and left
        // where that hides no more of the surface.
        QRect window(compact->At, least);
        const auto fits = [&](const QRect& w) {
            return room.contains(w) && Clear(w, keep) && Covered(w, surface) <= compact->Surface;
        };
        const auto grow = [&](int dx, int dy, bool width) {
            for (;;) {
                if (width ? window.width() >= frame.width() : window.height() >= frame.height())
                    return;
                QRect next = window;
                const int by = std::min(4, width ? frame.width() - window.width()
                                                 : frame.height() - window.height());
                if (dx > 0) next.setRight(next.right() + by);
                if (dx < 0) next.setLeft(next.left() - by);
                if (dy > 0) next.setBottom(next.bottom() + by);
                if (dy < 0) next.setTop(next.top() - by);
                if (!fits(next)) return;
                window = next;
            }
        };
        grow(1, 0, true);
        grow(0, 1, false);
        grow(0, -1, false);
        grow(-1, 0, true);
        return {window.topLeft(), window.size(), true};
    }
    return {beside, frame, false};
}
