#pragma once

#include <string>

namespace kinemor {

// The text of a measured figure in the instruments window: five significant figures, "." as
// point, in the fixed form from 0.001 to below 100000 and as "1.2346e+21" outside it; 0 as "0";
// values no number can name as "NAN", "INF" and "-INF", as the field text writes them. Made
// with std::to_chars, so the text is the same whatever locale the toolkit has set.
std::string FormatFigure(double x);

// The text of a value written to a table for a spreadsheet: the shortest text that reads back as
// the same double, "." as point; "NAN", "INF" and "-INF" as the field text writes them.
std::string FormatDatum(double x);

// A field text without the blanks that right-align it in its field: the window shows a value
// the property panel shows with the panel's very characters.
std::string TrimmedField(const std::string& field);

} // namespace kinemor
