// Numbers for the output records, without locale-bound streams: fixed-point numbers right-
// aligned in a field (a number too long for its field widens it) and whole numbers.
#pragma once

#include <cstdint>
#include <string>

namespace orbwatch {

// Appends x with `decimals` digits after the point (0 to 9), right-aligned in `width`
// characters, with a leading minus sign when x is negative. The digits are those of x's exact
// binary value rounded to nearest, a tie rounded away from zero. Not-a-number and infinities
// are written as "?" filling the field (the records never hand them in).
void AppendFixed(std::string& out, double x, int width, int decimals);

// Appends n right-aligned in `width` characters (wider when it does not fit).
void AppendInteger(std::string& out, int64_t n, int width);

// Appends n as exactly two digits, 00 to 99 (the last two digits of |n|).
void AppendTwoDigits(std::string& out, int n);

}  // namespace orbwatch
