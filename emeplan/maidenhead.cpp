/*
 * Converts between Maidenhead locators and coordinates in degrees. Both directions count from the
 * south-west corner of the grid and work down from field to square to subsquare with the same cell
 * sizes. Longitudes are counted eastward inside and change sign at the interface.
 */
#include "emeplan/maidenhead.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace emeplan {
namespace {

constexpr double kFieldLonDeg = 20, kFieldLatDeg = 10;
constexpr double kSquareLonDeg = 2, kSquareLatDeg = 1;
constexpr double kSubLonDeg = 2.0 / 24, kSubLatDeg = 1.0 / 24;

std::optional<int> Index(char c, char first, int count) {
  // Both cases count alike: 'q' with first 'A' gives 16.
  const int i = std::toupper(static_cast<unsigned char>(c)) - first;
  if (i < 0 || i >= count) return std::nullopt;
  return i;
}

}  // namespace

std::optional<LocatorCentre> ParseLocator(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return std::nullopt;
  text = text.substr(begin, text.find_last_not_of(' ') - begin + 1);
  if (text.size() != 4 && text.size() != 6) return std::nullopt;
  const auto field_lon = Index(text[0], 'A', 18), field_lat = Index(text[1], 'A', 18);
  const auto square_lon = Index(text[2], '0', 10), square_lat = Index(text[3], '0', 10);
  if (!field_lon || !field_lat || !square_lon || !square_lat) return std::nullopt;
  double east = -180 + *field_lon * kFieldLonDeg + *square_lon * kSquareLonDeg;
  double north = -90 + *field_lat * kFieldLatDeg + *square_lat * kSquareLatDeg;
  if (text.size() == 4) {
    east += kSquareLonDeg / 2;
    north += kSquareLatDeg / 2;
  } else {
    const auto sub_lon = Index(text[4], 'A', 24), sub_lat = Index(text[5], 'A', 24);
    if (!sub_lon || !sub_lat) return std::nullopt;
    // For JO62QM the square's corner is 12 east, 52 north; Q is 16 and M is 12, so 16.5 / 12 and
    // 12.5 / 24 are added, giving 13.375 and about 52.521.
    east += (*sub_lon + 0.5) * kSubLonDeg;
    north += (*sub_lat + 0.5) * kSubLatDeg;
  }
  return LocatorCentre{north, -east};
}

std::string LocatorOf(double latitude_deg, double west_longitude_deg) {
  // From the south-west corner of the grid; a hair inside its far edges.
  const double x = std::clamp(180 - west_longitude_deg, 0.0, 360 - 1e-9);
  // Without the small margin latitude 90 would give field 18, the letter S, which ParseLocator
  // rejects; with it the field is 17, R.
  const double y = std::clamp(latitude_deg + 90, 0.0, 180 - 1e-9);
  const int field_lon = static_cast<int>(x / kFieldLonDeg);
  const int field_lat = static_cast<int>(y / kFieldLatDeg);
  const double x_in_field = x - field_lon * kFieldLonDeg, y_in_field = y - field_lat * kFieldLatDeg;
  // Rounding can bring the quotient up to 10 at the far edge of a field; min keeps the digit at 9,
  // and likewise the subsquare letter at X below.
  const int square_lon = std::min(static_cast<int>(x_in_field / kSquareLonDeg), 9);
  const int square_lat = std::min(static_cast<int>(y_in_field / kSquareLatDeg), 9);
  const int sub_lon =
      std::min(static_cast<int>((x_in_field - square_lon * kSquareLonDeg) / kSubLonDeg), 23);
  const int sub_lat =
      std::min(static_cast<int>((y_in_field - square_lat * kSquareLatDeg) / kSubLatDeg), 23);
  return {static_cast<char>('A' + field_lon),  static_cast<char>('A' + field_lat),
          static_cast<char>('0' + square_lon), static_cast<char>('0' + square_lat),
          static_cast<char>('A' + sub_lon),    static_cast<char>('A' + sub_lat)};
}

}  // namespace emeplan
