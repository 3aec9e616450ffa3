// The texts of single TLE fields, made from OMM values. Each function throws RecordFault with a
// message naming the OMM key when the value cannot be written in the field.
//
// +------------------------------------------------------------------------------------------+
// | The TLE epoch carries a two-digit year that the kit reads as 1957-2056: epochs outside     |
// | those years are refused. Catalogue numbers above 99999 are written in Alpha-5, which ends  |
// | at 339999.                                                                                 |
// +------------------------------------------------------------------------------------------+
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace omm2tle {

constexpr int64_t kLargestAlpha5 = 339999;

// Columns 19-32 of line 1, YYDDD.DDDDDDDD, from an OMM epoch in UTC:
//   YYYY-MM-DDThh:mm:ss[.f...][Z]  or  YYYY-DDDThh:mm:ss[.f...][Z]   (a blank may stand for T)
// The fraction of the day is rounded to the nearest 1e-8 day (half up), with the carry into the
// next day and year; a leap second (23:59:60) counts into the next day.
std::string EpochField(std::string_view epoch);

// Columns 3-7: 00000-99999 with leading zeros, 100000-339999 in Alpha-5 (a letter for the
// ten-thousands 10-33, A-Z without I and O, then four digits: 100001 is A0001). Larger numbers
// throw RecordRefused; negative ones RecordFault.
std::string CatalogueNumberField(int64_t number);

// Columns 10-17, left-aligned: the international designator from OMM's OBJECT_ID: 1998-067A
// gives "98067A  ". An empty OBJECT_ID or UNKNOWN gives blanks.
std::string DesignatorField(std::string_view object_id);

// Each of the following reads the value text `text` of the OMM key `key`.

// An angle in degrees, 0 to `largest_deg`, with 4 decimals in 8 columns (line 2: inclination,
// right ascension of the node, argument of perigee, mean anomaly).
std::string AngleField(std::string_view key, std::string_view text, int largest_deg);

// Columns 53-63 of line 2: revolutions a day, more than 0 and less than 100, 8 decimals.
std::string MeanMotionField(std::string_view key, std::string_view text);

// Columns 27-33 of line 2: the eccentricity, 0 <= e < 1, as seven digits without the point.
std::string EccentricityField(std::string_view key, std::string_view text);

// Columns 34-43 of line 1: the first derivative of the mean motion as the TLE holds it (already
// halved in OMM), |value| < 1, as " .00001234" or "-.00001234".
std::string FirstDerivativeField(std::string_view key, std::string_view text);

// Columns 45-52 or 54-61 of line 1: the second derivative (already divided by six in OMM) or
// B*, in the exponent form of ExponentForm.
std::string ExponentField(std::string_view key, std::string_view text);

// A whole number within [low, high].
int64_t WholeNumberOf(std::string_view key, std::string_view text, int64_t low, int64_t high);

}  // namespace omm2tle
