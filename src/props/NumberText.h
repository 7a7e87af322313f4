#pragma once

#include <stdexcept>
#include <string>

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

// The text of an edit field: right-aligned in 10 characters, four decimals, "." as point; from
// 2^120 on the exponent form with two significant digits.
std::string FormatNumber(double x);
