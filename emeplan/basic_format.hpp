// Number texts as the planner's classic BASIC run-time wrote and read them: the free number
// format of PRINT and WRITE, PRINT USING fields with their "%" overflow form, and the number
// syntax accepted by INPUT. Locale-independent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace emeplan {

// At most 7 significant digits, no leading zero before the point, no trailing zeros, exponent
// form ("1.234568E+07") where fixed form would need more than 7 digits: "36", "-10.7", ".5".
// This is what WRITE puts in a file.
std::string BareNumber(float value);

// PRINT's form: a leading blank (or the minus sign) and one trailing blank: " 36 ", "-10.7 ".
std::string FreeNumber(float value);

// FreeNumber in at most `width` characters where fewer significant digits make it fit (a fraction
// or an exponent form: "-.0000123 " for -1.234567E-05 in 10); a value that no rounding shortens
// enough, such as a large whole number, keeps all its digits.
std::string FreeNumberWithin(float value, size_t width);

// PRINT USING with one field such as "####.#", " ##.# " or "  ###  ": the characters around the
// '#'/'.' run are literal. The value is rounded half away from zero to the decimals of the field
// and right-aligned; the minus sign takes one place. A value too wide is written whole after "%".
std::string Using(std::string_view format, float value);

// "\       \": the first `width` characters of a text, left-aligned and padded with blanks.
std::string UsingText(std::string_view text, size_t width);

// A number as INPUT accepts it: optional blanks, sign, digits with an optional point, an optional
// exponent (E or D). An empty or all-blank text is 0. nullopt for anything else and for values
// beyond single precision's range ("Redo from start").
std::optional<float> ParseInputNumber(std::string_view text);

}  // namespace emeplan
