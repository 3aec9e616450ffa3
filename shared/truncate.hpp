// Truncation of doubles into 32-bit counts, as the calendar and modulus algorithms need it.
// Internal to shared_core.
#pragma once

#include <cmath>
#include <cstdint>

namespace shared {

// True when Trunc(x) is representable as a 32-bit signed integer (false for NaN).
constexpr bool FitsInt32(double x) { return x > -2147483649.0 && x < 2147483648.0; }

// Trunc toward zero into 32 bits. Values beyond the range (only from damaged data) saturate and
// a NaN gives 0, so that no conversion is ever undefined.
constexpr int32_t TruncInt32(double x) {
  if (FitsInt32(x)) return static_cast<int32_t>(x);
  if (x >= 2147483648.0) return INT32_MAX;
  if (x <= -2147483649.0) return INT32_MIN;
  return 0;
}

// The whole part toward zero and the fraction with the sign of x, in double precision.
inline double WholePart(double x) { return std::trunc(x); }
inline double Frac(double x) { return x - std::trunc(x); }

}  // namespace shared
