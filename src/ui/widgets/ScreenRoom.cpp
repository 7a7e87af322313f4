/*
 * Measures a window's room and scale in screen pixels; the frame allowance is added once and never
 * multiplied by the scale.
 */
#include "ui/widgets/ScreenRoom.h"

#include <algorithm>
#include <cmath>

QRect RoomOnScreen(QRect screen, QRect available) {
    if (available != screen) return available;
    return available.adjusted(0, 0, 0, -DesktopPanelAllowance);
}

double ProjectorScale(QRect room, QSize normal) {
    const double across =
        double(room.width() - WindowFrameAllowance.width()) / double(normal.width());
    const double down =
        double(room.height() - WindowFrameAllowance.height()) / double(normal.height());
    // Rounds down, since rounding up would not fit: room 1920x1032 and size 622x423 give min(3.07,
    // 2.35), so 9.41 quarters become 2.25.
    return std::floor(std::min(across, down) * 4) / 4;
}

bool ScaleFits(QRect room, QSize normal, double scale) {
    return normal.width() * scale + WindowFrameAllowance.width() <= room.width() &&
           normal.height() * scale + WindowFrameAllowance.height() <= room.height();
}
