#include "emeplan/maidenhead.hpp"

#include <gtest/gtest.h>

namespace emeplan {
namespace {

TEST(Maidenhead, CentresOfSquaresAndSubsquares) {
  // JO62QM: field J (0 E) O (50 N), square 6 2 (12 E, 52 N), subsquare Q (16 x 5') M (12 x 2.5').
  const struct {
    const char* text;
    double latitude, west_longitude;
  } cases[] = {
      {"JO62QM", 52 + 12.5 / 24, -(12 + 16.5 / 12)},
      {"jo62qm", 52 + 12.5 / 24, -(12 + 16.5 / 12)},
      {"FN20", 40.5, 75},
      {" fn20 ", 40.5, 75},
      {"AA00", -89.5, 179},
      {"RR99XX", 90 - 0.5 / 24, -(180 - 0.5 / 12)},
      {"JJ00AA", 0.5 / 24, -0.5 / 12},
  };
  for (const auto& c : cases) {
    const auto centre = ParseLocator(c.text);
    ASSERT_TRUE(centre) << c.text;
    EXPECT_NEAR(centre->latitude_deg, c.latitude, 1e-12) << c.text;
    EXPECT_NEAR(centre->west_longitude_deg, c.west_longitude, 1e-12) << c.text;
  }
}

TEST(Maidenhead, MalformedLocators) {
  for (const char* text : {"", "JO6", "JO62Q", "JO62QMX", "SA00", "AS00", "JOAA", "J062", "JO62ZA",
                           "JO62AY", "36", "JO 62", "JO62Q1"})
    EXPECT_FALSE(ParseLocator(text)) << text;
}

TEST(Maidenhead, LocatorOfAPlace) {
  const struct {
    double latitude, west_longitude;
    const char* locator;
  } cases[] = {
      {36, 115, "DM26MA"},                             // Las Vegas
      {40.8, 74, "FN30AT"},                            // New York
      {-33.9, -18.4, "JF96EC"},                        // Cape Town
      {90, -180, "RR99XX"},                            // the grid's far corner
      {-90, 180, "AA00AA"},     {95, -200, "RR99XX"},  // held to the edge
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocatorOf(c.latitude, c.west_longitude), c.locator) << c.latitude;
  // Every subsquare's centre gives its own locator back.
  for (const char* text : {"JO62QM", "FN20XR", "AA00AA", "RR99XX", "KP20LE", "QF56OD"}) {
    const auto centre = ParseLocator(text);
    ASSERT_TRUE(centre);
    EXPECT_EQ(LocatorOf(centre->latitude_deg, centre->west_longitude_deg), text);
  }
}

}  // namespace
}  // namespace emeplan
