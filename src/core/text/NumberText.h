#pragma once

#include <stdexcept>
#include <string>

namespace kinemor {

// The one error a field text can raise when it passes IsNumber but cannot be converted.
class ConversionError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Removes every blank (code 32), turns every "." into ",", then screens the text: at most one
// ",", no "-" other than the first character, not empty, not a lone "-". S is normalised
// whatever the result.
bool IsNumber(std::string& s);

// Stores the value of S into X, or leaves X as it was when the text is refused (or negative while
// NoNegative is set). A screened text that still cannot be converted throws ConversionError and
// leaves X unchanged.
void ReadNumber(double& x, std::string s, bool NoNegative);

// What leaving a field stores: ReadNumber, except that the unchanged text of a value that text
// cannot give back ("INF", "-INF", "NAN", and " 1.8E+0308" of the largest doubles) stores
// nothing and raises nothing, so tabbing through such a field never traps the user in error
// boxes. Any other text, a new number typed over such a value included, goes to ReadNumber.
void StoreFieldText(double& x, const std::string& s, bool NoNegative);

// The text of an edit field: right-aligned in 10 characters, four decimals, "." as point; from
// 2^120 on the exponent form with two significant digits. Values the motion can reach but no
// text can name are shown right-aligned as "INF", "-INF" and "NAN".
std::string FormatNumber(double x);

} // namespace kinemor
