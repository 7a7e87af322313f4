#pragma once

#include <QRect>
#include <QSize>

// How much of a screen a window of the program may take: what the start-up measures for the
// projector size and what places a window beside the main one.

// The main window at the normal scale: its client area, which it is built to, and the height
// its menu bar takes in the program's font; the outer size is the two together.
inline constexpr QSize MainClientSize{622, 405};
inline constexpr int NormalMenuBarHeight = 18;
inline constexpr QSize NormalMainWindowSize{MainClientSize.width(),
                                            MainClientSize.height() + NormalMenuBarHeight};

// What a desktop adds around a window and beside it, in screen pixels, which do not grow with
// the program's scale: a title bar and borders, and a panel when the screen reports none.
inline constexpr QSize WindowFrameAllowance{8, 36};
inline constexpr int DesktopPanelAllowance = 48;

// The room a window has on a screen: the part the desktop leaves free, less a panel's height
// when it reports the whole screen as free (a panel may still come).
QRect RoomOnScreen(QRect screen, QRect available);

// The largest scale, in quarter steps, at which a window of the given normal size fits the
// room whole with its frame; below 1 when even the normal size does not fit.
double ProjectorScale(QRect room, QSize normal);

// Whether a window of the given normal size, shown at scale, fits the room whole with its frame.
bool ScaleFits(QRect room, QSize normal, double scale);
