// Numbers for the output records, without locale-bound streams: fixed-point numbers right-
// aligned in a field (a number too long for its field widens it) and whole numbers.
//
// The digits are written two at a time from a table of the pairs 00 to 99, from an integer: the
// value scaled by the power of ten of its decimals and rounded. The rounding is decided by one
// double product when that product settles it beyond doubt; the few values it does not settle
// (ties and near-ties of the decimal rounding, magnitudes of 2^52 units and more) go through all
// digits of their exact binary value.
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

// The same written at p, returning the end of the text, for building a line in a buffer: a
// field of kMaxFastWidth columns or fewer takes at most kFastRoom characters. PutFixed returns
// nullptr for the values only AppendFixed writes (ties and near-ties of the rounding, 2^52 units
// of the last decimal and more, not-a-number and infinities), having written nothing that counts.
constexpr int kMaxFastWidth = 24;
constexpr size_t kFastRoom = 32;
char* PutFixed(char* p, double x, int width, int decimals);
char* PutInteger(char* p, int64_t n, int width);
char* PutTwoDigits(char* p, int n);

}  // namespace orbwatch
