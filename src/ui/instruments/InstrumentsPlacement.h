#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where "Приборы" opens the first time in a run, all in the screen's coordinates: beside the
// main window when the room has space for it there (right, then left, below, above), else the
// place within the room whose window covers the least of the drawing surface (and then of the
// main window). `frame` is the window's outer size; the result is its outer top-left corner.
QPoint PlaceInstruments(QRect room, QRect mainFrame, QRect surface, QSize frame);
