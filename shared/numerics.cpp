// Mathematical helpers shared by the orbit models, the observer geometry and the image
// registration. See numerics.hpp for the interface.
#include "shared/numerics.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "shared/truncate.hpp"

namespace shared {

int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }

int8_t Sign(double x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  return 0;
}

int8_t SignNZ(double x) { return x < 0 ? -1 : 1; }

double Cube(double x) { return x * x * x; }

double Power(double base, double exponent, const MessageHook& hook) {
  if (base > 0) return std::exp(exponent * std::log(base));
  hook.Line(hook.edition == Edition::kViewer ? "Invalid argument in function Power!"
                                             : "Invalid argument in Function Power!");
  // The computation goes on; 0 is a harmless value for every caller (none relies on it).
  return 0;
}

double Radians(double degrees) { return degrees * kPi / 180; }
double Degrees(double radians) { return radians * 180 / kPi; }

double Tan(double x) { return std::sin(x) / std::cos(x); }

// The viewer's form with SignNZ; the tracker's arctan(x / sqrt(1 - x^2)) has the same values on
// (-1, 1). Arguments just outside [-1, 1] (rounding in the callers' geometry) give +-pi/2
// rather than a NaN.
double ArcSin(double x) {
  if (std::fabs(x) >= 1) return SignNZ(x) * kPi / 2;
  return SignNZ(x) * std::atan(std::sqrt(1 / (1 - x * x) - 1));
}

// As ArcSin, arguments just outside [-1, 1] are taken as +-1.
double ArcCos(double x) {
  if (x == 0) return kPi / 2;
  if (x >= 1) return 0;
  if (x <= -1) return kPi;
  if (x > 0) return std::atan(std::sqrt(1 / (x * x) - 1));
  return kPi - std::atan(std::sqrt(1 / (x * x) - 1));
}

double AcTan(double s, double c) {
  if (c == 0) return s > 0 ? kPi / 2 : 3 * kPi / 2;
  if (c > 0) return std::atan(s / c);
  return std::atan(s / c) + kPi;
}

// r = a - b Trunc(a / b) with a 32-bit quotient. Beyond that range (or for b = 0 or a NaN) the
// remainder comes from fmod, which is exact, instead of from a meaningless quotient. A remainder
// so slightly negative that r + b rounds to b gives 0, keeping the result in [0, b).
double Modulus(double a, double b) {
  const double quotient = a / b;
  const double r = FitsInt32(quotient) ? a - b * TruncInt32(quotient) : std::fmod(a, b);
  if (!(r < 0)) return r;
  const double folded = r + b;
  return folded < b ? folded : 0;
}

double FMod2p(double x) { return Modulus(x, kTwoPi); }

double Dot(const Vector& u, const Vector& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

void Magnitude(Vector& v) { v.w = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double VecMag(const Triple& t) { return std::sqrt(t[1] * t[1] + t[2] * t[2] + t[3] * t[3]); }

void Unit(const Triple& t, Triple& u) {
  const double magnitude = VecMag(t);
  for (int i = 1; i <= 3; ++i) u[i] = t[i] / magnitude;
}

void Cross(const Triple& a, const Triple& b, Triple& c) {
  const Triple a_copy = a, b_copy = b;  // c may be a or b
  c[1] = a_copy[2] * b_copy[3] - a_copy[3] * b_copy[2];
  c[2] = a_copy[3] * b_copy[1] - a_copy[1] * b_copy[3];
  c[3] = a_copy[1] * b_copy[2] - a_copy[2] * b_copy[1];
}

void QuadFit(const FitPoint* points, int n, double& c0, double& c1, double& c2) {
  if (n < 0 || n > 4095) throw std::out_of_range("QuadFit: point count outside 0..4095");
  double Sx = 0, Sxx = 0, Sxxx = 0, Sxxxx = 0, Sy = 0, Sxy = 0, Sxxy = 0;
  for (int i = 0; i < n; ++i) {
    const double x = points[i].x, y = points[i].y, xx = x * x;
    Sx += x;
    Sxx += xx;
    Sxxx += xx * x;
    Sxxxx += xx * xx;
    Sy += y;
    Sxy += x * y;
    Sxxy += xx * y;
  }
  const double count = n;
  const double mx = Sx / count, my = Sy / count, mxx = Sxx / count;
  const double A = Sxy - count * mx * my;
  const double B = Sxxy - count * mxx * my;
  const double C = Sxx - count * mx * mx;
  const double D = Sxxx - count * mx * mxx;
  const double E = Sxxxx - count * mxx * mxx;
  const double determinant = C * E - D * D;
  c1 = (A * E - B * D) / determinant;
  c2 = (B * C - A * D) / determinant;
  c0 = my - mx * c1 - mxx * c2;
}

}  // namespace shared
