#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include "apttess3/registration.hpp"
#include "apttess3/screen_mapping.hpp"
#include "shared/calendar.hpp"

namespace apttess3 {
namespace {
constexpr const char* kL1 = "1 33591U 09005A   22035.82042733  .00000062  00000+0  58474-4 0  9995";
constexpr const char* kL2 = "2 33591  99.1650  67.0640 0013683 196.9862 163.0853 14.12527343669726";

TEST(Scratch, Roundtrip) {
  const double day = shared::JulianDateOfYear(2022) + 36;
  for (int flip = 0; flip < 2; ++flip) {
  for (double tod = 0; tod < 1440; tod += 13) {
    ScreenMapping m = SetUpScreenMapping(0, 0, flip, 1023, 767);
    Registration reg;
    SetUpOrbitFromSet(reg, kL1, kL2, day, tod, m);
    ASSERT_TRUE(reg.ready);
    double worst = 0;
    for (int L = 0; L < 768; L += 16) for (int p = 0; p <= 908; p += 13) {
      GeodeticPoint g = ImageToEarth(reg, L, p);
      ImagePoint ip = EarthToImage(reg, g.lat_rad, g.lon_rad);
      double err = ip.ok ? std::hypot(ip.L - L, ip.p - p) : 1e9;
      if (err > worst) { worst = err; }
      if (err > 1.0) std::printf("tod %g flip %d L %d p %d -> %g %g ok %d lat %g lon %g\n", tod, flip, L, p, ip.L, ip.p, ip.ok, g.lat_rad*57.3, g.lon_rad*57.3);
    }
    std::printf("tod %g flip %d worst %g vz %g\n", tod, flip, worst, reg.sat.velocity_km_s[3]);
  }}
}
}
}
namespace apttess3 { namespace {
TEST(Scratch, FindPass) {
  for (int dd = 33; dd <= 39; ++dd) {
    const double day = shared::JulianDateOfYear(2022) + dd;
    ScreenMapping m = SetUpScreenMapping(0, 0, false, 639, 479);
    Registration reg;
    SetUpOrbitFromSet(reg, kL1, kL2, day, 0, m);
    for (double t = 0; t < 1440; t += 0.5) {
      Propagate(reg, t);
      double lat = reg.sat.sub.lat_rad * 57.29578, lon = WrapPi(reg.sat.sub.lon_rad) * 57.29578;
      if (std::fabs(lat - 39.78) < 0.3 && std::fabs(lon + 84.08) < 8)
        std::printf("day %d t %.1f lat %.2f lon %.2f vz %.2f\n", dd, t, lat, lon, reg.sat.velocity_km_s[3]);
    }
  }
}
}}
namespace apttess3 { namespace {
TEST(Scratch, DemoPass) {
  const double day = shared::JulianDateOfYear(2022) + 35;
  for (int mode = 0; mode < 2; ++mode) for (int flip = 0; flip < 2; ++flip)
  for (int yoff = 0; yoff <= 1440 - (mode ? 768 : 480); yoff += 48) {
    int mx = mode ? 1023 : 639, my = mode ? 767 : 479;
    ScreenMapping m = SetUpScreenMapping(0, yoff, flip, mx, my);
    Registration reg;
    SetUpOrbitFromSet(reg, kL1, kL2, day, 807.0, m);
    double wl = 0, wp = 0;
    for (int L = yoff; L <= yoff + my; L += 7) for (int p = 0; p <= 908; p += 11) {
      GeodeticPoint g = ImageToEarth(reg, L, p);
      ImagePoint ip = EarthToImage(reg, g.lat_rad, g.lon_rad);
      wl = std::max(wl, std::fabs(ip.L - L)); wp = std::max(wp, std::fabs(ip.p - p));
    }
    std::printf("mode %d flip %d yoff %d worst L %.3f p %.3f\n", mode, flip, yoff, wl, wp);
  }
}
}}
