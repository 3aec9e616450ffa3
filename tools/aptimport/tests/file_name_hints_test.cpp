// The recording start and the downlink frequency in the names recorders give their files.
#include "tools/aptimport/file_name_hints.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace aptimport {
namespace {

// Feeds tables of file names to HintsFromFileName and single name parts to FrequencyOfPart, and
// compares the results with hand-written expectations. The start time and the satellite are judged
// separately, so a name may yield both, either or neither. When two satellites fit, none is chosen
// and the competing frequencies are reported instead.
TEST(FileNameHints, StartAndSatellite) {
  struct Case {
    const char* name;
    const char* start;      // StartTimeText, or nullptr: none found
    const char* catalogue;  // nullptr: none found
  };
  // The 5 kHz and 30 kHz rows pin the matching tolerance only to somewhere between those offsets.
  // A repeated frequency still counts as one satellite, and an impossible date loses the start but
  // not the frequency.
  const Case cases[] = {
      {"noaa19_20220204_153012_137100000Hz.png", "2022-02-04 15:30:12", "33591"},
      {"gqrx_20220204_153012_137100000.png", "2022-02-04 15:30:12", "33591"},
      {"/home/me/apt/gqrx_20220204_153012_137912500.png", "2022-02-04 15:30:12", "28654"},
      {"20220204_153012_137.62MHz.png", "2022-02-04 15:30:12", "25338"},
      {"NOAA-15_137620kHz_20220204-080102.png", "2022-02-04 08:01:02", "25338"},
      {"pass 20211231 235959 137.9125.png", "2021-12-31 23:59:59", "28654"},
      {"rec_20220204T153012Z_137,1MHz.png", "2022-02-04 15:30:12", "33591"},
      {"x_20220204_153012_137105000.png", "2022-02-04 15:30:12", "33591"},  // 5 kHz off
      {"x_20220204_153012_137130000.png", "2022-02-04 15:30:12", nullptr},  // 30 kHz off
      {"x_20220204_153012_137500000.png", "2022-02-04 15:30:12", nullptr},
      {"x_20220204_153012.png", "2022-02-04 15:30:12", nullptr},
      {"x_137100000_137620000.png", nullptr, nullptr},  // two satellites
      {"x_137100000_137100000Hz.png", nullptr, "33591"},
      {"x_20220230_153012_137100000.png", nullptr, "33591"},  // no 30 February
      {"x_20220204_246012.png", nullptr, nullptr},
      {"x_2022020_153012.png", nullptr, nullptr},
      {"noaa19.png", nullptr, nullptr},
      {"image.png", nullptr, nullptr},
  };
  for (const Case& k : cases) {
    const NameHints h = HintsFromFileName(k.name);
    if (k.start) {
      EXPECT_EQ(h.start ? StartTimeText(*h.start) : "(none)", k.start) << k.name;
    } else {
      // gtest evaluates the streamed text only when the check fails, so the empty optional is not
      // dereferenced on a pass.
      EXPECT_FALSE(h.start) << k.name << " gave " << StartTimeText(*h.start);
    }
    if (k.catalogue) {
      // The std::string makes this a comparison of characters; two const char* would be compared
      // as pointers.
      EXPECT_EQ(h.satellite ? h.satellite->catalogue : "(none)", std::string(k.catalogue))
          << k.name;
    } else {
      EXPECT_FALSE(h.satellite) << k.name << " gave " << h.satellite->catalogue;
    }
  }
}

TEST(FileNameHints, TwoSatellitesAreReported) {
  const NameHints h = HintsFromFileName("x_137100000_137620000.png");
  // Fatal, because the next lines index both elements.
  ASSERT_EQ(h.other_frequencies.size(), 2u);
  EXPECT_EQ(h.other_frequencies[0], "137100000");
  EXPECT_EQ(h.other_frequencies[1], "137620000");
}

TEST(FileNameHints, FrequencyForms) {
  struct Case {
    const char* part;
    double hz;  // 0: not a frequency
  };
  // A bare number takes its unit from its size: 137100000, 137100 and 137.1 all mean 137.1 MHz.
  // Date and time parts such as 20220204 and 153012 must not pass as frequencies.
  const Case cases[] = {{"137100000Hz", 137.1e6},
                        {"137100000", 137.1e6},
                        {"137100kHz", 137.1e6},
                        {"137100", 137.1e6},
                        {"137.1MHz", 137.1e6},
                        {"137.1", 137.1e6},
                        {"137.9125mhz", 137.9125e6},
                        {"137.62", 137.62e6},
                        {"20220204", 0},
                        {"153012", 0},
                        {"19", 0},
                        {"137.1GHz", 0},
                        {"1.2.3", 0},
                        {"Hz", 0},
                        {".5", 0}};
  for (const Case& k : cases) {
    const std::optional<double> hz = FrequencyOfPart(k.part);
    if (k.hz > 0) {
      ASSERT_TRUE(hz) << k.part;
      // Half a hertz of slack absorbs the rounding of decimal fractions in a double.
      EXPECT_NEAR(*hz, k.hz, 0.5) << k.part;
    } else {
      EXPECT_FALSE(hz) << k.part << " gave " << *hz;
    }
  }
}

}  // namespace
}  // namespace aptimport
