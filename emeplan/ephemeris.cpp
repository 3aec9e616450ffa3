/*
 * Computes where moon and sun stand for the home station at one date and hour, and which listed
 * places see the moon. ComputeStep drives the chain: time in centuries, mean elements, ecliptic
 * position, right ascension and declination, hour angle, then azimuth and elevation. Moon and sun
 * share one set of mean elements, and the offset and window letters come last because they need
 * the finished positions. Nothing is kept between calls.
 */
#include "emeplan/ephemeris.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "emeplan/calendar.hpp"

namespace emeplan {
namespace {

// Arcsine on [-1, 1]: rounding may put a sum of products a hair outside.
float Asin(float x) { return std::asin(std::clamp(x, -1.0f, 1.0f)); }

// Because floor rounds downwards, negative angles also come out positive: -30 gives floor(-0.083)
// = -1 and so 330.
double ReduceDegrees(double angle) { return angle - std::floor(angle / 360) * 360; }
float ReduceDegrees(float angle) { return angle - std::floor(angle / 360) * 360; }

// The mean elements of moon and sun at T, the angles in radians (single precision) except the
// two mean longitudes, in degrees (double).
struct MeanElements {
  // The mean longitudes stay double because they are not reduced here: about 496000 degrees at T =
  // 1.03, where neighbouring float values lie 0.03 degrees apart.
  double MoonMeanLongitude;  // L'
  float Mp, D, F;            // moon's mean anomaly, mean elongation, argument of latitude
  double SunMeanLongitude;   // L
  float M;                   // sun's mean anomaly
  float Obliquity;           // epsilon
};

MeanElements MeanElementsAt(double T) {
  MeanElements e;
  e.MoonMeanLongitude = 270.434164 + 481267.8831 * T;
  // The whole product is formed in double and narrowed last, so the large factor of T loses
  // nothing before the conversion.
  e.Mp = static_cast<float>((296.104608 + 477198.8491 * T) * kRad);
  e.D = static_cast<float>((350.737486 + 445267.1142 * T) * kRad);
  e.F = static_cast<float>((11.250889 + 483202.0251 * T) * kRad);
  e.SunMeanLongitude = 279.69668 + 36000.76892 * T;
  e.M = static_cast<float>((358.475833 + 35999.0498 * T) * kRad);
  e.Obliquity = static_cast<float>((23.452294 - 0.0130125 * T) * kRad);
  return e;
}

MoonEcliptic MoonSeriesOf(const MeanElements& e) {
  const float Mp = e.Mp, D = e.D, F = e.F, M = e.M;
  MoonEcliptic moon;
  // The sum runs from left to right starting with a double, so each float term is added in double
  // precision. The amplitudes are in degrees.
  double lambda = e.MoonMeanLongitude + 6.28875f * std::sin(Mp) + 1.274018f * std::sin(2 * D - Mp) +
                  0.658309f * std::sin(2 * D) + 0.213616f * std::sin(2 * Mp) -
                  0.185596f * std::sin(M) - 0.114336f * std::sin(2 * F);
  moon.longitude_deg = ReduceDegrees(lambda);

  float beta = 5.128189f * std::sin(F) + 0.280606f * std::sin(Mp + F) +
               0.277693f * std::sin(Mp - F) + 0.173238f * std::sin(2 * D - F) +
               0.055413f * std::sin(2 * D + F - Mp) + 0.046272f * std::sin(2 * D - F - Mp) +
               0.032573f * std::sin(2 * D + F);
  beta = ReduceDegrees(beta);
  // The latitude is signed, so the upper half of the turn is folded back: -3 was reduced to 357
  // and becomes -3 again.
  if (beta > 180) beta -= 360;
  moon.latitude_deg = beta;

  float parallax = 0.950724f + 0.051818f * std::cos(Mp) + 0.009531f * std::cos(2 * D - Mp) +
                   0.007843f * std::cos(2 * D) + 0.002824f * std::cos(2 * Mp) +
                   0.000857f * std::cos(2 * D + Mp) + 0.000533f * std::cos(2 * D - M);
  // The terms keep the sum between about 0.88 and 1.02 degrees, so the reduction leaves it as it
  // is.
  moon.parallax_deg = ReduceDegrees(parallax);
  return moon;
}

double SunLongitudeOf(const MeanElements& e, double T) {
  const float C = static_cast<float>((1.91946 - 0.004789 * T - 0.000014 * T * T) * std::sin(e.M) +
                                     (0.020094 - 0.0001 * T) * std::sin(2 * e.M));
  double longitude = ReduceDegrees(e.SunMeanLongitude + C);
  const float omega = static_cast<float>(259.18 - 1934.142 * T);  // degrees
  // These last corrections follow the reduction, so the result can lie about 0.01 degrees below 0.
  // ComputeStep takes only its sine and cosine, where that makes no difference.
  return longitude - 0.00569 - 0.00479f * std::sin(omega * kRad);
}

}  // namespace

MoonEcliptic MoonSeries(double T) { return MoonSeriesOf(MeanElementsAt(T)); }

double SunLongitude(double T) { return SunLongitudeOf(MeanElementsAt(T), T); }

double CenturiesSince1900(double julian_date, float hour) {
  // The date is the day's 0h and the hour is added here. 1 January 2003 at 0h gives 37620.5 /
  // 36525 = 1.02999.
  return (hour / 24.0 - 2415020 + julian_date) / kDaysPerJulianCentury;
}

double SiderealDegrees(double T, float hour) {
  // T must already contain the hour: this term then supplies the 0.041 degrees per hour by which
  // sidereal time gains on the 15 degrees per hour added below. For 1 January 2003 at 0h,
  // 103.27844 revolutions leave 100.24 degrees. The returned sum is not reduced and can pass 360.
  const double revolutions = 0.276919398 + 100.0021359 * T + 1.07e-6 * T * T;
  const double theta0 = (revolutions - std::floor(revolutions)) * 360;
  return 15.0 * hour + theta0;
}

// The hour angle counts positive to the west. The elevation is purely geometric, with neither
// parallax nor refraction applied.
Horizontal ToHorizontal(float dec_rad, float hour_angle_rad, float latitude_rad) {
  const float sin_lat = std::sin(latitude_rad), cos_lat = std::cos(latitude_rad);
  Horizontal h;
  h.el_rad =
      Asin(sin_lat * std::sin(dec_rad) + std::cos(hour_angle_rad) * cos_lat * std::cos(dec_rad));
  h.el_deg = h.el_rad / kRad;
  // Measured from north through east: the quadrant rules of Atn(y / x) come to atan2 + 180.
  const float y = std::sin(hour_angle_rad);
  const float x = std::cos(hour_angle_rad) * sin_lat - std::tan(dec_rad) * cos_lat;
  // atan2 measures from south here, and the half turn moves the origin to north. On the meridian y
  // is 0: a body south of the zenith has x > 0 and gets 180, one north of it has x < 0 and gets
  // 360, which the next line turns into 0.
  float az = std::atan2(y, x) / kRad + 180;
  if (az >= 360) az -= 360;
  h.az_deg = az;
  return h;
}

// Azimuth and elevation are treated as flat coordinates, so this is not a great-circle angle. At
// equal elevations, azimuths 350 and 10 give 340, folded to 20.
float OffsetDegrees(float az1, float el1, float az2, float el2) {
  const float d_az = az1 - az2, d_el = el1 - el2;
  float d = std::sqrt(d_az * d_az + d_el * d_el);
  if (d > 180) d = 360 - d;
  return d;
}

// The letters come in a fixed order: the European places, the set location, then the Far East. The
// result is empty when none of them has the moon above its horizon.
std::string WindowLetters(float moon_dec_rad, float moon_gha_rad, const PlannerSettings& settings) {
  struct Place {
    char letter;
    // Sine and cosine of the latitude are stored ready for use. Longitude is positive to the east,
    // so it is added to the Greenwich hour angle.
    float sin_lat, cos_lat, east_longitude_rad;
  };
  static constexpr std::array<Place, 6> kEurope = {{
      {'U', 0.809f, 0.58779f, 0.6807f},    // Moscow
      {'P', 0.788f, 0.61566f, 0.36652f},   // Warsaw
      {'D', 0.776f, 0.6427876f, 0.1309f},  // Bonn
      {'G', 0.788f, 0.61566f, 0.0f},       // London
      {'E', 0.6561f, 0.75471f, -0.061f},   // Madrid
      {'S', 0.85717f, 0.515f, 0.296706f},  // Stockholm
  }};
  static constexpr std::array<Place, 2> kFarEast = {{
      {'V', -0.61566f, 0.788f, 2.531f},    // Melbourne
      {'J', 0.587785f, 0.809f, 2.44346f},  // Tokyo
  }};
  const float sin_dec = std::sin(moon_dec_rad), cos_dec = std::cos(moon_dec_rad);
  auto sees_moon = [&](const Place& p) {
    return Asin(p.sin_lat * sin_dec +
                std::cos(moon_gha_rad + p.east_longitude_rad) * cos_dec * p.cos_lat) > 0;
  };
  std::string letters;
  for (const Place& p : kEurope)
    if (sees_moon(p)) letters.push_back(p.letter);
  if (!settings.rise_name.empty()) {
    const float lat = settings.rise_latitude_deg * kRad;
    // The settings hold west longitude, which is therefore subtracted where the tables' east
    // longitude is added.
    const float local_hour_angle = moon_gha_rad - settings.rise_west_longitude_deg * kRad;
    if (Asin(std::sin(lat) * sin_dec + std::cos(local_hour_angle) * cos_dec * std::cos(lat)) > 0)
      letters.push_back(settings.rise_name[0]);
  }
  for (const Place& p : kFarEast)
    if (sees_moon(p)) letters.push_back(p.letter);
  return letters;
}

StepPosition ComputeStep(double julian_date, float hour, const PlannerSettings& settings) {
  StepPosition s;
  s.t_centuries = CenturiesSince1900(julian_date, hour);
  s.gst_deg = SiderealDegrees(s.t_centuries, hour);
  const MeanElements e = MeanElementsAt(s.t_centuries);
  const MoonEcliptic moon = MoonSeriesOf(e);
  const float eps = e.Obliquity;
  const float latitude_rad = settings.home_latitude_deg * kRad;
  const float longitude_rad = settings.home_west_longitude_deg * kRad;

  // Moon: equatorial, then horizontal.
  const double lambda = moon.longitude_deg * kRad;
  const float beta = moon.latitude_deg * kRad;
  s.moon_parallax_deg = moon.parallax_deg;
  s.moon_parallax_rad = moon.parallax_deg * kRad;
  // Both atan2 arguments are divided by cos(beta), hence the tangent. The quadrant is unaffected
  // because the latitude stays within a few degrees of 0 and its cosine is positive.
  const float y =
      static_cast<float>(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps));
  const float x = static_cast<float>(std::cos(lambda));
  float ra = std::atan2(y, x) / kRad;
  if (ra < 0) ra += 360;
  s.moon_ra_deg = ra;
  s.moon_dec_rad = Asin(static_cast<float>(std::sin(beta) * std::cos(eps) +
                                           std::cos(beta) * std::sin(eps) * std::sin(lambda)));
  s.moon_dec_deg = s.moon_dec_rad / kRad;
  float gha = static_cast<float>(s.gst_deg - ra);
  // One turn is enough, since the sidereal angle is not negative for hours from 0 and the right
  // ascension is at most one turn.
  if (gha < 0) gha += 360;
  s.moon_gha_deg = gha;
  s.moon_gha_rad = gha * kRad;
  const Horizontal moon_h =
      ToHorizontal(s.moon_dec_rad, (gha - settings.home_west_longitude_deg) * kRad, latitude_rad);
  s.moon_az_deg = moon_h.az_deg;
  s.moon_el_deg = moon_h.el_deg;
  s.moon_el_rad = moon_h.el_rad;

  // Sun: RA may stay negative (it only feeds the hour angle).
  const double sun_lambda = SunLongitudeOf(e, s.t_centuries) * kRad;
  const float sy = static_cast<float>(std::cos(eps) * std::sin(sun_lambda));
  const float sx = static_cast<float>(std::cos(sun_lambda));
  float sun_ra = std::atan2(sy, sx) / kRad;
  // Only the third quadrant is lifted, so -170 becomes 190 while -30 stays.
  if (sx < 0 && sun_ra < 0) sun_ra += 360;
  const float sun_dec_rad = Asin(static_cast<float>(std::sin(eps) * std::sin(sun_lambda)));
  s.sun_dec_deg = sun_dec_rad / kRad;
  const float sun_hour_angle = static_cast<float>((s.gst_deg - sun_ra) * kRad) - longitude_rad;
  const Horizontal sun_h = ToHorizontal(sun_dec_rad, sun_hour_angle, latitude_rad);
  s.sun_az_deg = sun_h.az_deg;
  s.sun_el_deg = sun_h.el_deg;

  s.offset_deg = OffsetDegrees(s.moon_az_deg, s.moon_el_deg, s.sun_az_deg, s.sun_el_deg);
  // Takes the Greenwich hour angle, not the home station's, because each place adds its own
  // longitude.
  s.window = WindowLetters(s.moon_dec_rad, s.moon_gha_rad, settings);
  return s;
}

}  // namespace emeplan
