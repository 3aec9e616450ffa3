// The pass search against brute force and hand geometry. The expected rises, culminations, sets
// and visible times come from scans in steps of 0.1 s (after a scan of whole seconds finds the
// passes) that call the orbit model, the look angles, the shadow and the sun directly; a site
// straight under the satellite sees it at 90 degrees.
#include "orbwatch/pass_search.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "models/satellite.hpp"
#include "models/tests/data_files.hpp"
#include "orbwatch/observer_geometry.hpp"
#include "orbwatch/sun_and_shadow.hpp"
#include "orbwatch/tests/pass_scan.hpp"
#include "orbwatch/tests/test_files.hpp"

namespace orbwatch {
namespace {

using testing::FirstUp;
using testing::kDay_s;
using testing::kDecay1;
using testing::kDecay2;
using testing::kFine_s;
using testing::kGeo1;
using testing::kGeo2;
using testing::kIss1;
using testing::kIss2;
using testing::kLimits_rad;
using testing::kNov25Jd;
using testing::ScannedPass;
using testing::ScanPasses;
using testing::ScanVisibleTimes;
using testing::Site;
using testing::Sky;

// The found passes agree with the scanned ones: rises and sets within a scan step (plus the
// search's tolerance), culminations within one step. A deep-space satellite's elevation jitters
// by some 1e-7 rad (the model keeps its lunar and solar periodics for up to 30 minutes between
// calls), so the time of a flat top is taken from a wider span in which the elevation is within
// a thousandth of a degree of the highest.
void ExpectSamePasses(const std::vector<Pass>& found, const std::vector<ScannedPass>& scanned,
                      const std::string& what, bool deep_space = false) {
  ASSERT_EQ(found.size(), scanned.size()) << what;
  for (size_t i = 0; i < found.size(); ++i) {
    const Pass& f = found[i];
    const ScannedPass& s = scanned[i];
    const std::string at = what + " pass " + std::to_string(i);
    EXPECT_NEAR(f.rise.time_s, s.rise_s, kFine_s + kTimeTolerance_s) << at;
    EXPECT_NEAR(f.set.time_s, s.set_s, kFine_s + kTimeTolerance_s) << at;
    EXPECT_NEAR(f.culmination.time_s, s.peak_s, deep_space ? 30 : kFine_s) << at;
    if (deep_space) {
      EXPECT_NEAR(f.culmination.look.elevation_rad, s.peak_rad, shared::Radians(0.001)) << at;
    }
    // The culmination lies within the tolerance of the true one, which lies within half a scan
    // step of the highest scanned instant: the elevations differ by at most the climb in those
    // instants, a few thousandths of a degree where the elevation changes fastest (a pass
    // straight overhead comes to a point at 90 degrees).
    EXPECT_NEAR(f.culmination.look.elevation_rad, s.peak_rad, shared::Radians(0.03)) << at;
    EXPECT_TRUE(f.rise.look.above_horizon && f.culmination.look.above_horizon &&
                f.set.look.above_horizon)
        << at;
  }
}

TEST(PassWindow, GridOfTheIntervalButNeverCoarserThanAMinute) {
  struct Case {
    double span_s, interval_s;
    int64_t steps;
    double step_s;
  };
  const Case cases[] = {
      {kDay_s, 60, 1440, 60}, {kDay_s, 300, 1440, 60},  {kDay_s, 9 * kDay_s, 1440, 60},
      {kDay_s, 30, 2880, 30}, {600, 7, 86, 600.0 / 86}, {3600, 10, 360, 10},
      {0, 60, 0, 60},         {-600, 60, 0, 60},
  };
  for (const Case& c : cases) {
    const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + c.span_s / kDay_s, c.interval_s);
    EXPECT_EQ(w.steps, c.steps) << c.span_s << " " << c.interval_s;
    EXPECT_DOUBLE_EQ(w.step_s, c.step_s) << c.span_s << " " << c.interval_s;
    EXPECT_DOUBLE_EQ(w.span_s, c.span_s > 0 ? c.span_s : 0);
    EXPECT_DOUBLE_EQ(w.GridTime(w.steps), w.span_s);
  }
}

TEST(PassSearch, SiteUnderTheGroundTrackSeesTheSatelliteOverhead) {
  // Put the site at the point under the ISS 6 hours into the day: there the satellite stands at
  // 90 degrees, at the height of the point below it.
  Sky probe(kIss1, kIss2, Site(0, 0));
  const double overhead_s = 6 * 3600 + 17.5;
  const models::Propagation p = probe.State(overhead_s);
  const GeodeticSet below = GeodeticPosition(p.state.position_km, probe.Jd(overhead_s));
  ObserverSite site =
      Site(shared::Degrees(below.latitude_rad), shared::Degrees(below.east_longitude_rad));
  Sky sky(kIss1, kIss2, site);

  const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + 1, 60);
  const PassSearch search = FindPasses(sky.sat, sky.site, w);
  ASSERT_FALSE(search.stopped);
  const auto overhead = std::find_if(
      search.passes.begin(), search.passes.end(),
      [&](const Pass& x) { return x.rise.time_s < overhead_s && overhead_s < x.set.time_s; });
  ASSERT_NE(overhead, search.passes.end());
  EXPECT_NEAR(overhead->culmination.time_s, overhead_s, 0.05);
  EXPECT_NEAR(shared::Degrees(overhead->culmination.look.elevation_rad), 90, 0.01);
  EXPECT_NEAR(overhead->culmination.look.range_km, below.altitude_km, 0.05);
  // Rising in the south-west and setting in the north-east (the ISS ascending), some ten
  // minutes apart.
  const double duration_s = overhead->set.time_s - overhead->rise.time_s;
  EXPECT_GT(duration_s, 9 * 60);
  EXPECT_LT(duration_s, 12 * 60);
  ExpectSamePasses(search.passes, ScanPasses(sky, kDay_s), "overhead site");
}

// A site straight north of the point under the ISS, `north_deg` of latitude away: the farther,
// the lower the pass.
struct GrazingGeometry {
  double overhead_s = 12 * 3600 + 40;
  ObserverSite below;
  GrazingGeometry() {
    Sky probe(kIss1, kIss2, Site(0, 0));
    const models::Propagation p = probe.State(overhead_s);
    const GeodeticSet g = GeodeticPosition(p.state.position_km, probe.Jd(overhead_s));
    below = Site(shared::Degrees(g.latitude_rad), shared::Degrees(g.east_longitude_rad));
  }
  ObserverSite North(double north_deg) const {
    ObserverSite s = below;
    s.latitude_rad += shared::Radians(north_deg);
    return s;
  }
  // The highest refracted elevation within 20 minutes of the overhead time, and when.
  ScannedPass Peak(double north_deg) const {
    Sky sky(kIss1, kIss2, North(north_deg));
    ScannedPass best;
    for (double t = overhead_s - 1200; t <= overhead_s + 1200; t += 5) {
      const double e = sky.Refracted(t);
      if (e > best.peak_rad) best = {t, t, e, t};
    }
    for (double t = best.peak_s - 5; t <= best.peak_s + 5; t += kFine_s) {
      const double e = sky.Refracted(t);
      if (e > best.peak_rad) best = {t, t, e, t};
    }
    return best;
  }
  // How far north the highest elevation is `peak_rad`, by bisection.
  double NorthFor(double peak_rad) const {
    double near_deg = 0, far_deg = 40;
    for (int i = 0; i < 50; ++i) {
      const double middle = 0.5 * (near_deg + far_deg);
      if (Peak(middle).peak_rad > peak_rad) {
        near_deg = middle;
      } else {
        far_deg = middle;
      }
    }
    return near_deg;
  }
};

TEST(PassSearch, PassThatJustGrazesTheHorizonBetweenTwoSamplesIsFound) {
  const GrazingGeometry g;
  // Peaks of +0.003 degree and -0.003 degree: a pass of a few seconds, and none.
  const double up_north = g.NorthFor(shared::Radians(0.003));
  const double down_north = g.NorthFor(shared::Radians(-0.003));
  const ScannedPass peak = g.Peak(up_north);
  ASSERT_GT(peak.peak_rad, 0);

  // The window starts 30.5 s after a whole minute before the peak, so the samples of its
  // one-minute grid lie about 30 s on either side of the pass.
  const double start_s = std::floor(peak.peak_s / 60) * 60 - 3600 + 30.5;
  Sky sky(kIss1, kIss2, g.North(up_north), kNov25Jd + start_s / kDay_s);
  const double peak_s = peak.peak_s - start_s;
  const double rise_s = FirstUp(sky, peak_s - 60, peak_s);
  const double set_s = FirstUp(sky, peak_s + 60, peak_s);
  ASSERT_LT(set_s - rise_s, 20) << "a pass shorter than the grid step";
  ASSERT_GT(set_s - rise_s, 1);
  const PassWindow w = MakePassWindow(sky.start_jd, sky.start_jd + 2.0 / 24, 60);
  for (int64_t k = 0; k <= w.steps; ++k) {
    ASSERT_FALSE(sky.Up(w.GridTime(k))) << "no sample of the grid within the pass";
  }

  const PassSearch search = FindPasses(sky.sat, sky.site, w);
  ASSERT_EQ(search.passes.size(), 1u);
  const Pass& pass = search.passes[0];
  EXPECT_NEAR(pass.rise.time_s, rise_s, kFine_s + kTimeTolerance_s);
  EXPECT_NEAR(pass.set.time_s, set_s, kFine_s + kTimeTolerance_s);
  EXPECT_NEAR(pass.culmination.time_s, peak_s, 0.3);  // a flat top
  EXPECT_NEAR(pass.culmination.look.elevation_rad, shared::Radians(0.003), shared::Radians(1e-4));
  EXPECT_FALSE(pass.from_start || pass.to_stop);

  Sky low(kIss1, kIss2, g.North(down_north), sky.start_jd);
  EXPECT_TRUE(FindPasses(low.sat, low.site, w).passes.empty());
}

TEST(PassSearch, PassesCutByTheStartAndByTheStop) {
  Sky day(kIss1, kIss2, Site(51.5074, -0.1278, 11));  // London
  const std::vector<ScannedPass> passes = ScanPasses(day, kDay_s);
  ASSERT_GE(passes.size(), 3u);
  const ScannedPass& p = passes[1];

  // Started between the rise and the culmination: the start is the rise.
  {
    const double start_s = std::round((p.rise_s + p.peak_s) / 2);
    Sky sky(kIss1, kIss2, day.site, kNov25Jd + start_s / kDay_s);
    const PassWindow w = MakePassWindow(sky.start_jd, sky.start_jd + 0.25, 60);
    const PassSearch search = FindPasses(sky.sat, sky.site, w);
    ASSERT_FALSE(search.passes.empty());
    const Pass& cut = search.passes[0];
    EXPECT_TRUE(cut.from_start);
    EXPECT_FALSE(cut.to_stop);
    EXPECT_EQ(cut.rise.time_s, 0);
    EXPECT_NEAR(cut.culmination.time_s, p.peak_s - start_s, kFine_s);
    EXPECT_NEAR(cut.set.time_s, p.set_s - start_s, kFine_s + kTimeTolerance_s);
  }
  // Stopped between the culmination and the set: the stop is the set.
  {
    const double stop_s = std::round((p.peak_s + p.set_s) / 2);
    const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + stop_s / kDay_s, 60);
    const PassSearch search = FindPasses(day.sat, day.site, w);
    ASSERT_EQ(search.passes.size(), 2u);
    const Pass& cut = search.passes[1];
    EXPECT_FALSE(cut.from_start);
    EXPECT_TRUE(cut.to_stop);
    EXPECT_EQ(cut.set.time_s, stop_s);
    EXPECT_NEAR(cut.rise.time_s, p.rise_s, kFine_s + kTimeTolerance_s);
    EXPECT_NEAR(cut.culmination.time_s, p.peak_s, kFine_s);
  }
  // Started after the culmination and stopped before the set: both ends cut, the culmination at
  // the start, where the elevation is highest.
  {
    const double start_s = std::round(p.peak_s + 20), stop_s = std::round(p.set_s - 20);
    Sky sky(kIss1, kIss2, day.site, kNov25Jd + start_s / kDay_s);
    const PassWindow w = MakePassWindow(sky.start_jd, kNov25Jd + stop_s / kDay_s, 60);
    const PassSearch search = FindPasses(sky.sat, sky.site, w);
    ASSERT_EQ(search.passes.size(), 1u);
    const Pass& cut = search.passes[0];
    EXPECT_TRUE(cut.from_start && cut.to_stop);
    EXPECT_EQ(cut.rise.time_s, 0);
    EXPECT_EQ(cut.culmination.time_s, 0);
    EXPECT_DOUBLE_EQ(cut.set.time_s, stop_s - start_s);
  }
}

TEST(PassSearch, GeostationarySatelliteThatStaysUpIsOnePassFromStartToStop) {
  Sky sky(kGeo1, kGeo2, Site(25.2854, 51.5310, 10));  // Doha, ES'HAIL 2 high in the south-west
  const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + 1, 60);
  const PassSearch search = FindPasses(sky.sat, sky.site, w);
  ASSERT_EQ(search.passes.size(), 1u);
  const Pass& pass = search.passes[0];
  EXPECT_TRUE(pass.from_start && pass.to_stop);
  EXPECT_EQ(pass.rise.time_s, 0);
  EXPECT_EQ(pass.set.time_s, kDay_s);
  const std::vector<ScannedPass> scanned = ScanPasses(sky, kDay_s, 10);
  ASSERT_EQ(scanned.size(), 1u);
  EXPECT_NEAR(pass.culmination.look.elevation_rad, scanned[0].peak_rad, 1e-6);

  // A stop at the start: the window is the start alone, and the satellite up then is a pass of
  // no length, cut at both ends.
  const PassWindow instant = MakePassWindow(kNov25Jd, kNov25Jd, 60);
  const PassSearch now = FindPasses(sky.sat, sky.site, instant);
  ASSERT_EQ(now.passes.size(), 1u);
  EXPECT_TRUE(now.passes[0].from_start && now.passes[0].to_stop);
  EXPECT_EQ(now.passes[0].rise.time_s, 0);
  EXPECT_EQ(now.passes[0].set.time_s, 0);

  // From Honolulu it never rises.
  Sky hawaii(kGeo1, kGeo2, Site(21.3069, -157.8583, 5));
  EXPECT_TRUE(FindPasses(hawaii.sat, hawaii.site, w).passes.empty());
}

TEST(PassSearch, EveryPassOfADayAsTheBruteForceScanFindsIt) {
  // Low, middle and eccentric orbits over sites in both hemispheres and at the equator.
  struct Case {
    const char* file;
    const char* name;
    double latitude_deg, longitude_deg, days;
  };
  const Case cases[] = {
      {"amateur.tle", "ISS (ZARYA)", 51.5074, -0.1278, 1},
      {"amateur.tle", "ISS (ZARYA)", -33.8688, 151.2093, 1},
      {"amateur.tle", "JAS-2 (FO-29)", 0, 30, 1},
      {"misc.tle", "MOLNIYA 1-29", 55.7558, 37.6173, 3},
  };
  for (const Case& c : cases) {
    const models::test::DataFile f = models::test::LoadDataFile(c.file);
    int i = 1;
    while (i <= f.SetCount && f.SatName[i].rfind(c.name, 0) != 0) ++i;
    ASSERT_LE(i, f.SetCount) << c.name;
    Sky sky(f.Line1[i], f.Line2[i], Site(c.latitude_deg, c.longitude_deg));
    const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + c.days, 60);
    const PassSearch search = FindPasses(sky.sat, sky.site, w);
    EXPECT_FALSE(search.stopped);
    const std::vector<ScannedPass> scanned = ScanPasses(sky, c.days * kDay_s);
    EXPECT_GE(scanned.size(), 2u) << c.name;
    ExpectSamePasses(search.passes, scanned,
                     std::string(c.name) + " " + std::to_string(c.latitude_deg),
                     sky.sat.elements.deep_space != 0);
  }
}

TEST(PassSearch, NoPassOfTheLowOrbitsIsLostBetweenSamples) {
  // Every low-orbit set of two sample files over two sites for a day, against a scan in 10-s
  // steps: each scanned pass is found, and a found pass the scan missed is shorter than two of
  // its steps and really up at its culmination.
  int scanned_total = 0, between_samples = 0;
  for (const char* file : {"amateur.tle", "weather.tle"}) {
    const models::test::DataFile f = models::test::LoadDataFile(file);
    for (int i = 1; i <= f.SetCount; ++i) {
      for (const ObserverSite& site : {Site(51.5, 0), Site(-20, 140)}) {
        Sky sky(f.Line1[i], f.Line2[i], site);
        if (sky.sat.fault != models::ModelFault::kNone || sky.sat.elements.deep_space) continue;
        const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + 1, 60);
        const PassSearch search = FindPasses(sky.sat, sky.site, w);
        std::vector<bool> matched(search.passes.size(), false);
        for (const Pass& p : search.passes) {
          if (std::floor(p.rise.time_s / 60) == std::floor(p.set.time_s / 60)) ++between_samples;
        }
        for (int k = 0; k <= 8640; ++k) {
          const double t = k * 10.0;
          if (!sky.Up(t) || (k > 0 && sky.Up(t - 10))) continue;
          ++scanned_total;
          bool found = false;
          for (size_t j = 0; j < search.passes.size(); ++j) {
            if (search.passes[j].rise.time_s <= t + kTimeTolerance_s &&
                t <= search.passes[j].set.time_s + 10) {
              found = matched[j] = true;
            }
          }
          EXPECT_TRUE(found) << f.SatName[i] << " rising before " << t << " s";
        }
        for (size_t j = 0; j < search.passes.size(); ++j) {
          if (matched[j]) continue;
          const Pass& p = search.passes[j];
          EXPECT_LT(p.set.time_s - p.rise.time_s, 20) << f.SatName[i];
          EXPECT_TRUE(sky.Up(p.culmination.time_s)) << f.SatName[i];
        }
      }
    }
  }
  EXPECT_GT(scanned_total, 500);
  EXPECT_GT(between_samples, 0) << "passes that rise and set between two samples";
}

TEST(PassSearch, TrackSharedBySitesGivesEachTheSamePasses) {
  // The grid's states kept from one site's search for the next, or computed afresh: the same
  // passes to the last bit (the near-earth model has no memory between calls).
  Sky sky(kIss1, kIss2, Site(51.5074, -0.1278));
  const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + 2, 60);
  SatelliteTrack track(sky.sat, w);
  for (const ObserverSite& site : {Site(51.5074, -0.1278), Site(-33.8688, 151.2093)}) {
    ObserverSite a = site, b = site;
    const PassSearch alone = FindPasses(sky.sat, a, w);
    const PassSearch shared = FindPasses(track, b, w);
    ASSERT_EQ(alone.passes.size(), shared.passes.size());
    ASSERT_GE(alone.passes.size(), 4u);
    for (size_t i = 0; i < alone.passes.size(); ++i) {
      EXPECT_EQ(alone.passes[i].rise.time_s, shared.passes[i].rise.time_s);
      EXPECT_EQ(alone.passes[i].culmination.time_s, shared.passes[i].culmination.time_s);
      EXPECT_EQ(alone.passes[i].set.time_s, shared.passes[i].set.time_s);
    }
  }
}

TEST(PassSearch, OutOfSightMeansNotUpForThatLong) {
  // The time the search passes over after a sample, against a scan in 10-s steps: the satellite
  // is never up within it. Low, eccentric, geostationary and other orbits, every two hours of a
  // day, from two sites.
  double passed_over_s = 0;
  int samples = 0;
  for (const char* file : {"amateur.tle", "geo.tle", "misc.tle"}) {
    const models::test::DataFile f = models::test::LoadDataFile(file);
    for (int i = 1; i <= f.SetCount; i += (std::string(file) == "geo.tle" ? 5 : 1)) {
      for (const ObserverSite& where : {Site(51.5, 0), Site(-30, 150, 1000)}) {
        Sky sky(f.Line1[i], f.Line2[i], where);
        if (sky.sat.fault != models::ModelFault::kNone) continue;
        shared::Vector site_km, site_velocity;
        SitePosition(sky.site, kNov25Jd, site_km, site_velocity);
        for (int hour = 0; hour < 24; hour += 2) {
          const double t = hour * 3600.0;
          const models::Propagation p = sky.State(t);
          if (!p.ok()) continue;
          const LookSet look = sky.Look(t);
          if (look.above_horizon) continue;
          const double out_s = SecondsOutOfSight(p.state, look.range_km, site_km.w);
          passed_over_s += out_s;
          ++samples;
          for (double u = t; u <= t + out_s; u += 10) {
            ASSERT_FALSE(sky.Up(u)) << f.SatName[i] << " at " << t << " s, up at " << u << " s";
          }
        }
      }
    }
  }
  // And it is worth it: on average the next ten minutes and more.
  EXPECT_GT(passed_over_s / samples, 10 * 60) << samples;
}

TEST(PassSearch, ModelThatStopsEndsThePasses) {
  // MESAT1 decays within a month: no pass after the first grid time the model cannot compute.
  Sky sky(kDecay1, kDecay2, Site(51.5, 0));
  const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + 30, 60);
  const PassSearch search = FindPasses(sky.sat, sky.site, w);
  ASSERT_TRUE(search.stopped);
  const double fault_s = (search.fault.time_jd - kNov25Jd) * kDay_s;
  EXPECT_LT(fault_s, 30 * kDay_s);
  EXPECT_FALSE(sky.State(fault_s).ok());
  EXPECT_TRUE(sky.State(fault_s - w.step_s).ok());
  ASSERT_FALSE(search.passes.empty());
  for (const Pass& p : search.passes) EXPECT_LT(p.set.time_s, fault_s);

  // The same from a track another site has filled.
  Sky again(kDecay1, kDecay2, Site(-20, 140));
  SatelliteTrack track(again.sat, w);
  FindPasses(track, again.site, w);
  ObserverSite site = Site(51.5, 0);
  const PassSearch shared = FindPasses(track, site, w);
  EXPECT_TRUE(shared.stopped);
  EXPECT_EQ(shared.fault.time_jd, search.fault.time_jd);
  EXPECT_EQ(shared.passes.size(), search.passes.size());
}

TEST(PassSearch, VisibleTimeAsTheBruteForceCountsIt) {
  // Three days of ISS passes over sites where the evenings and mornings hold passes into and out
  // of the earth's shadow, and twilight limits crossed during a pass.
  int into_shadow = 0, out_of_shadow = 0, twilight_crossed = 0, compared = 0;
  for (const ObserverSite& site : {Site(51.5074, -0.1278), Site(64.1466, -21.9426),
                                   Site(-33.8688, 151.2093), Site(40.7128, -74.006)}) {
    Sky sky(kIss1, kIss2, site);
    const PassWindow w = MakePassWindow(kNov25Jd, kNov25Jd + 3, 60);
    const PassSearch search = FindPasses(sky.sat, sky.site, w);
    const std::vector<ScannedPass> scanned = ScanPasses(sky, 3 * kDay_s);
    ASSERT_EQ(search.passes.size(), scanned.size());
    for (size_t i = 0; i < scanned.size(); ++i) {
      const ScannedPass& s = scanned[i];
      const Sky::Light at_rise = sky.LightAt(s.rise_s), at_set = sky.LightAt(s.set_s);
      if (at_rise.lit && !at_set.lit) ++into_shadow;
      if (!at_rise.lit && at_set.lit) ++out_of_shadow;
      const std::vector<double> expected_s = ScanVisibleTimes(sky, s);
      for (int k = 0; k < 3; ++k) {
        const bool dark_at_rise = at_rise.sun_elevation_rad < kLimits_rad[k];
        const bool dark_at_set = at_set.sun_elevation_rad < kLimits_rad[k];
        if (dark_at_rise != dark_at_set && (at_rise.lit || at_set.lit)) ++twilight_crossed;
        const double visible_s =
            VisibleTime(sky.sat, sky.site, w, search.passes[i], kLimits_rad[k]);
        EXPECT_NEAR(visible_s, expected_s[k], 2 * kFine_s) << "pass " << i << " limit " << k;
        ++compared;
      }
    }
  }
  EXPECT_GT(into_shadow, 0);
  EXPECT_GT(out_of_shadow, 0);
  EXPECT_GT(twilight_crossed, 0);
  EXPECT_GT(compared, 50);
}

}  // namespace
}  // namespace orbwatch
