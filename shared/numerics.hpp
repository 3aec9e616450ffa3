// Mathematical helpers shared by the orbit models, the observer geometry and the image
// registration. Double precision throughout. Two editions of some routines exist (the tracker's
// and the viewer's); where they differ both are given.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace shared {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 6.283185307179586;

// x, y, z and w, the magnitude as last stored by Magnitude.
struct Vector {
  double x = 0, y = 0, z = 0, w = 0;
};

// Three doubles indexed 1 to 3 (the viewer's vector form).
struct Triple {
  double v[4] = {0, 0, 0, 0};  // v[0] unused
  double& operator[](int i) { return v[i]; }
  double operator[](int i) const { return v[i]; }
};

struct FitPoint {
  double x = 0, y = 0;
};

// Which program's edition of a routine to follow.
enum class Edition { kTracker, kViewer };

// Where Power's message goes: the program connects it to its console (writes the line at the
// cursor). An empty hook drops the message.
struct MessageHook {
  std::function<void(std::string_view line)> write_line;
  Edition edition = Edition::kTracker;
  void Line(std::string_view text) const {
    if (write_line) write_line(text);
  }
};

int16_t MinInt(int16_t a, int16_t b);
int16_t MaxInt(int16_t a, int16_t b);
int8_t Sign(double x);    // tracker edition: 0 for 0
int8_t SignNZ(double x);  // viewer edition: +1 for 0
double Cube(double x);
// base ** exponent for base > 0; otherwise writes "Invalid argument in Function Power!" (tracker)
// or "Invalid argument in function Power!" (viewer) through the hook and returns 0.
double Power(double base, double exponent, const MessageHook& hook);
double Radians(double degrees);
double Degrees(double radians);
double Tan(double x);
double ArcSin(double x);             // [-pi/2, pi/2]; |x| > 1 counts as +-1
double ArcCos(double x);             // [0, pi]; |x| > 1 counts as +-1
double AcTan(double s, double c);    // (-pi/2, 3pi/2)
double Modulus(double a, double b);  // a into [0, b) for b > 0
double FMod2p(double x);
double Dot(const Vector& u, const Vector& v);
void Magnitude(Vector& v);
double VecMag(const Triple& t);
void Unit(const Triple& t, Triple& u);
void Cross(const Triple& a, const Triple& b, Triple& c);
// Least-squares y = c0 + c1 x + c2 x^2 over the first n points; n outside 0..4095 throws
// std::out_of_range.
void QuadFit(const FitPoint* points, int n, double& c0, double& c1, double& c2);

}  // namespace shared
