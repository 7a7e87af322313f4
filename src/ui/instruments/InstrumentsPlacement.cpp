#include "ui/instruments/InstrumentsPlacement.h"

#include <algorithm>
#include <limits>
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
