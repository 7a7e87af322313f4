#pragma once

#include <QFont>

class QWidget;

// What the program's small dialog windows share: their font and their placement.
namespace DialogLook {

// The program's sans font with Cyrillic, at a height in pixels.
QFont PixelFont(int pixels, bool bold = false, bool italic = false);
// Its condensed face, for text laid out for a narrower font than ours: words placed
// side by side would otherwise run into each other.
QFont CondensedPixelFont(int pixels, bool bold = false, bool italic = false);

// Centres a top-level window, frame included, on the screen it will appear on.
void CentreOnScreen(QWidget& window);

} // namespace DialogLook
