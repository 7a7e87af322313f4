#pragma once

#include <QIcon>

// Pictures of the tool buttons and transport buttons.
namespace ToolIcons {

// Picture `index` of the tool bar's list of 18; an index past the list gives no picture.
QIcon Picture(int index);

// Transport glyphs, drawn in black.
enum class Glyph { StepBack, PlayBack, Stop, PlayForward, StepForward, Pause };
QIcon TransportGlyph(Glyph glyph);

} // namespace ToolIcons
