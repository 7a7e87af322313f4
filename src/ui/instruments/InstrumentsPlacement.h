#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Where "Приборы" opens the first time in a run, all in the screen's coordinates: beside the
// main window when the room has space for it there (right, then left, below, above), else the
// place within the room whose window covers the least of the drawing surface (and then of the
// main window). `frame` is the window's outer size; the result is its outer top-left corner.
QPoint PlaceInstruments(QRect room, QRect mainFrame, QRect surface, QSize frame);

// Where "Приборы" opens so that it leaves the main window's controls uncovered (`keep`: the
// menu bar, the tool bar, the transport panel, in the screen's coordinates): beside the main
// window as PlaceInstruments puts it when it fits there; else where it covers none of them and
// the least of the drawing surface, at its full size or in its compact form, at least `least`
// and at most `frame`, grown right and down, then up and left, as far as the room and the
// controls allow without hiding more of the surface; the whole
// window is taken only where it hides no more of the surface than the compact one. Places that
// cover as much of the surface are told apart by the least of the main window they cover, then by
// the topmost, then the leftmost. When no place leaves the controls clear, PlaceInstruments's.
struct InstrumentsPlace {
    QPoint At;
    QSize Frame;
    bool Compact = false;
};
InstrumentsPlace PlaceInstrumentsClear(QRect room, QRect mainFrame, QRect surface,
                                       const std::vector<QRect>& keep, QSize frame, QSize least);
