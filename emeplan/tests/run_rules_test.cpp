#include <gtest/gtest.h>

#include "emeplan/run_loop.hpp"

namespace emeplan {
namespace {

TEST(AddRisePrefix, OwnLetterOrXNeverAFixedOne) {
  struct Case {
    const char* name;
    const char* prefixed;
  };
  const Case cases[] = {
      {"NEW YORK CITY", "N=NEW YORK CITY"},
      {"DALLAS", "X=DALLAS"},
      {"UPPSALA", "X=UPPSALA"},
      {"VANCOUVER", "X=VANCOUVER"},
      {"X=PERTH", "X=PERTH"},
      {"Q", "Q=Q"},
      {"", ""},
      {"A=B", "A=B"},
      {"hobart", "h=hobart"},
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    AddRisePrefix(name);
    EXPECT_EQ(name, c.prefixed) << c.name;
  }
}

TEST(HoursSkipped, OnlyFarBelowTheHorizon) {
  // Step 60 minutes: the moon must be lower than -12 degrees.
  EXPECT_EQ(HoursSkipped(-40, 60), 1);
  EXPECT_EQ(HoursSkipped(-12.5f, 60), 1);
  EXPECT_EQ(HoursSkipped(-12, 60), 0);
  EXPECT_EQ(HoursSkipped(-11, 60), 0);
  EXPECT_EQ(HoursSkipped(-5, 1), 0);  // never above -10
  EXPECT_EQ(HoursSkipped(-10.5f, 1), 1);
  EXPECT_EQ(HoursSkipped(-80, 1440), 0);  // a step of a day never skips
}

}  // namespace
}  // namespace emeplan
