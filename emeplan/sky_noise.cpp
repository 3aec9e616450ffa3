/*
 * Turns the moon and sun positions of one step, with the station's settings, into noise
 * temperatures and decibel losses. RateStep runs the chain: the table is averaged under the beam,
 * scaled to the frequency, given a sidelobe share and, when the sun is in the beam, a sun term.
 * The losses are worked out from that antenna temperature and the path length, so they have to
 * come last. The table is handed in by the caller and nothing is kept between calls, so equal
 * inputs give equal results.
 */
#include "emeplan/sky_noise.hpp"

#include <algorithm>
#include <cmath>

namespace emeplan {
namespace {

// Galactic noise temperatures by half hour of right ascension (rows) and 5 degrees of
// declination (columns, lower edges -45 to +40).
// clang-format off
constexpr float kBuiltInSky[kSkyRows][kSkyColumns] = {
    { 270,  280,  290,  290,  315,  350,  375,  350,  295,  290,  300,  305,  305,  290,  325,  365,  380,  430},  //  0  RA 0
    { 265,  270,  280,  285,  295,  325,  365,  350,  325,  310,  320,  320,  310,  300,  320,  340,  375,  425},  //  1  RA 7.5
    { 250,  265,  275,  280,  290,  320,  360,  370,  350,  335,  325,  325,  325,  325,  325,  335,  370,  425},  //  2  RA 15
    { 240,  250,  265,  275,  285,  300,  330,  345,  340,  330,  340,  345,  345,  350,  350,  360,  390,  460},  //  3  RA 22.5
    { 240,  245,  250,  260,  275,  285,  300,  310,  325,  340,  350,  375,  400,  400,  400,  390,  425,  500},  //  4  RA 30
    { 240,  240,  250,  260,  260,  270,  280,  290,  315,  335,  360,  400,  415,  420,  420,  420,  435,  450},  //  5  RA 37.5
    { 230,  235,  240,  240,  240,  240,  265,  275,  290,  310,  330,  375,  400,  410,  410,  415,  440,  500},  //  6  RA 45
    { 215,  215,  220,  230,  240,  250,  250,  270,  285,  295,  325,  350,  375,  405,  400,  410,  475,  565},  //  7  RA 52.5
    { 210,  210,  210,  220,  230,  240,  255,  275,  295,  300,  325,  395,  440,  450,  435,  465,  520,  600},  //  8  RA 60
    { 190,  195,  195,  215,  230,  240,  265,  290,  320,  340,  360,  420,  465,  485,  500,  560,  675,  725},  //  9  RA 67.5
    { 190,  190,  190,  210,  240,  265,  300,  345,  375,  400,  430,  470,  500,  550,  575,  635,  700,  700},  // 10  RA 75
    { 200,  200,  200,  220,  250,  295,  350,  400,  435,  470,  500,  560,  600,  630,  600,  570,  555,  505},  // 11  RA 82.5
    { 235,  245,  250,  275,  325,  360,  405,  440,  460,  500,  560,  630,  600,  550,  500,  480,  465,  440},  // 12  RA 90
    { 300,  315,  350,  375,  400,  425,  460,  500,  520,  550,  550,  500,  460,  450,  430,  405,  395,  385},  // 13  RA 97.5
    { 365,  385,  400,  420,  475,  525,  530,  480,  450,  400,  375,  365,  375,  380,  360,  340,  335,  335},  // 14  RA 105
    { 450,  460,  450,  450,  475,  485,  475,  375,  315,  295,  285,  280,  300,  315,  300,  275,  275,  290},  // 15  RA 112.5
    { 570,  550,  460,  425,  370,  340,  300,  275,  260,  240,  235,  230,  235,  245,  245,  235,  235,  250},  // 16  RA 120
    { 800,  575,  440,  360,  315,  265,  245,  235,  225,  210,  205,  210,  215,  215,  210,  210,  205,  220},  // 17  RA 127.5
    { 700,  550,  360,  320,  290,  270,  245,  240,  220,  220,  225,  200,  195,  185,  180,  190,  185,  195},  // 18  RA 135
    { 525,  425,  375,  325,  290,  275,  265,  240,  215,  200,  205,  215,  210,  200,  190,  185,  175,  180},  // 19  RA 142.5
    { 455,  360,  325,  295,  285,  270,  260,  235,  215,  215,  220,  220,  215,  210,  205,  195,  190,  190},  // 20  RA 150
    { 375,  325,  295,  290,  280,  270,  260,  250,  240,  230,  230,  225,  225,  220,  215,  205,  200,  200},  // 21  RA 157.5
    { 360,  320,  295,  290,  285,  290,  285,  265,  260,  240,  235,  235,  230,  230,  225,  220,  215,  215},  // 22  RA 165
    { 360,  335,  310,  290,  290,  300,  310,  295,  280,  270,  250,  240,  240,  240,  240,  235,  230,  220},  // 23  RA 172.5
    { 400,  345,  330,  320,  315,  320,  330,  345,  350,  345,  300,  265,  245,  255,  250,  245,  240,  230},  // 24  RA 180
    { 425,  375,  360,  340,  340,  340,  350,  355,  355,  355,  355,  345,  305,  280,  270,  265,  250,  240},  // 25  RA 187.5
    { 465,  420,  405,  365,  350,  350,  355,  350,  350,  355,  355,  350,  370,  305,  285,  280,  260,  245},  // 26  RA 195
    { 500,  450,  440,  420,  405,  390,  375,  340,  335,  335,  345,  370,  450,  400,  335,  290,  280,  265},  // 27  RA 202.5
    { 560,  520,  475,  450,  435,  415,  400,  375,  355,  340,  340,  400,  480,  475,  375,  345,  290,  275},  // 28  RA 210
    { 675,  540,  515,  500,  470,  450,  430,  420,  380,  380,  390,  450,  490,  485,  410,  385,  335,  285},  // 29  RA 217.5
    {1000,  650,  565,  530,  500,  485,  460,  420,  390,  415,  460,  515,  575,  550,  475,  340,  325,  310},  // 30  RA 225
    {1500,  850,  650,  600,  550,  500,  475,  445,  425,  440,  550,  600,  660,  600,  450,  360,  335,  315},  // 31  RA 232.5
    {2200, 1300,  900,  800,  675,  575,  525,  500,  465,  485,  575,  700,  720,  625,  475,  385,  350,  320},  // 32  RA 240
    {3400, 2400, 1800, 1000,  900,  675,  600,  550,  530,  585,  675,  760,  700,  575,  450,  385,  350,  335},  // 33  RA 247.5
    {3000, 3400, 3000, 2200, 1500, 1000,  800,  700,  650,  775,  900,  875,  650,  500,  425,  385,  370,  340},  // 34  RA 255
    {1500, 2200, 3500, 3500, 3000, 2200, 1800, 1200, 1000, 1000,  900,  750,  625,  550,  500,  500,  475,  370},  // 35  RA 262.5
    { 900, 1200, 2400, 2800, 2800, 3200, 3200, 2800, 2000, 1800, 1300, 1000,  800,  725,  675,  645,  550,  450},  // 36  RA 270
    { 750,  850,  900, 1200, 1300, 1800, 2100, 3000, 3000, 2500, 2000, 1400, 1100,  900,  800,  700,  575,  515},  // 37  RA 277.5
    { 600,  650,  675,  750,  850,  950, 1100, 1500, 2000, 2400, 2200, 1800, 1400, 1100, 1000,  800,  635,  565},  // 38  RA 285
    { 490,  500,  475,  525,  550,  600,  650,  700, 1000, 1200, 1200, 1200, 1200, 1000, 1000, 1050,  975,  850},  // 39  RA 292.5
    { 475,  465,  440,  425,  380,  390,  450,  480,  485,  550,  600,  575,  500,  650, 1000, 1300, 1600, 1400},  // 40  RA 300
    { 415,  400,  375,  360,  340,  365,  390,  435,  435,  425,  410,  390,  450,  600,  750,  875, 1225, 1400},  // 41  RA 307.5
    { 400,  335,  320,  320,  315,  365,  390,  415,  405,  350,  310,  340,  410,  500,  575,  650,  700,  900},  // 42  RA 315
    { 310,  295,  290,  290,  295,  330,  360,  365,  325,  290,  295,  330,  385,  435,  450,  450,  515,  650},  // 43  RA 322.5
    { 290,  285,  280,  280,  290,  315,  315,  295,  290,  280,  290,  335,  375,  380,  400,  435,  490,  550},  // 44  RA 330
    { 280,  280,  275,  280,  290,  300,  310,  295,  285,  285,  295,  335,  350,  330,  315,  385,  450,  495},  // 45  RA 337.5
    { 270,  270,  275,  290,  295,  315,  320,  305,  285,  285,  295,  300,  300,  295,  330,  370,  415,  460},  // 46  RA 345
    { 270,  275,  285,  295,  320,  340,  340,  300,  290,  275,  280,  300,  300,  300,  330,  365,  410,  440},  // 47  RA 352.5
};
// clang-format on

float Frac(float x) { return x - std::floor(x); }

// Int of a cell coordinate as an index; values no sky position can give are held to a range
// where index arithmetic cannot overflow.
int CellIndex(float x) {
  // Written as a negated test so that NaN, which fails every comparison, also ends up as 0 instead
  // of reaching the cast.
  if (!(x > -1e6f && x < 1e6f)) return 0;
  // Floor, not truncation, so that index plus Frac gives the coordinate back below zero too: -0.3
  // is cell -1 and fraction 0.7. BeamAverage relies on the pair.
  return static_cast<int>(std::floor(x));
}

// Quiet-sun gain of the antenna, dB, and sun temperature at f, kelvins.
float AntennaGainDb(const PlannerSettings& s) {
  // Both beamwidths must be above zero. Beams of 10 by 10 degrees give 25000 / 100 = 250, about 24
  // dB.
  return 10 * std::log10(25000 / (s.el_beamwidth_deg * s.az_beamwidth_deg));
}
float SunTemperature(float frequency_mhz) {
  // Falls as 1 / f: about 30.1 at 144 MHz and half that at 288. The frequency must be above zero.
  return std::pow(10.0f, 1.174243f - std::log10(frequency_mhz)) * 290;
}

bool SunInBeam(const StepPosition& p, const PlannerSettings& s) {
  // The sun has to be above the horizon and pass three strict limits. With beams of 10 by 10
  // degrees, the offset must be under 14.14 and the azimuth and elevation differences each under
  // 5. The separate limits cut a rectangle; the diagonal alone would let in a sun that is far off
  // along one axis.
  return p.sun_el_deg > 0 &&
         std::sqrt(s.az_beamwidth_deg * s.az_beamwidth_deg +
                   s.el_beamwidth_deg * s.el_beamwidth_deg) > p.offset_deg &&
         s.az_beamwidth_deg / 2 > std::fabs(p.sun_az_deg - p.moon_az_deg) &&
         s.el_beamwidth_deg / 2 > std::fabs(p.sun_el_deg - p.moon_el_deg);
}

}  // namespace

SkyNoiseTable LoadSkyTable() {
  // Cleared first, because the table is one row and one column larger than the built-in data and
  // the loops do not touch these extras. They must stay 0: SkyCell reads column 18 for beams that
  // reach above the top edge.
  SkyNoiseTable table{};
  for (int i = 0; i < kSkyRows; ++i)
    for (int j = 0; j < kSkyColumns; ++j) table[i][j] = kBuiltInSky[i][j];
  return table;
}

float SkyCell(const SkyNoiseTable& table, int row, int column) {
  if (column < 0 || column > kSkyColumns) return 0;  // below -45 degrees the table has no data
  // The second modulo is for negative rows, where % keeps the sign: row -1 becomes 47, and row 49
  // becomes 1. A beam lying across right ascension 0 thus reads both ends of the table.
  const int wrapped = ((row % kSkyRows) + kSkyRows) % kSkyRows;
  return table[static_cast<size_t>(wrapped)][static_cast<size_t>(column)];
}

float BeamAverage(const SkyNoiseTable& table, float ra_deg, float dec_deg, float az_beam_deg,
                  float el_beam_deg) {
  // Position in units of cells. The 9 moves declination -45 to column 0, so declination 0 gives 9;
  // right ascension 63.75 gives 8.5, the middle of row 8.
  const float X = ra_deg / kSkyRowDegrees, Y = dec_deg / kSkyColumnDegrees + 9;
  const float Fx = Frac(X), Fy = Frac(Y);
  const int Cx = CellIndex(X), Cy = CellIndex(Y);
  const float Bx = az_beam_deg / kSkyRowDegrees, By = el_beam_deg / kSkyColumnDegrees;
  // The beam's area in cells and the divisor at the end, so neither beamwidth may be 0.
  const float A = Bx * By;

  // How much of the partly covered cell at each edge lies in the beam. For X = 8.5 and a beam of
  // 15 degrees, Bx is 2 and both WxLo and WxHi are 0.5: half of row 7 and half of row 9.
  const float WxLo = Frac(Bx / 2 - Fx), WyLo = Frac(By / 2 - Fy);
  const float WxHi = Frac(Bx / 2 + Fx), WyHi = Frac(By / 2 + Fy);
  // The fully covered rows run from IxLo up to but not including IxHi, with the partial ones at
  // IxLo - 1 and IxHi. In the same example IxLo is 8 - 0 = 8 and IxHi is 1 + 8 = 9, so row 8 alone
  // is full.
  const int IxLo = Cx - CellIndex(Bx / 2 - Fx);
  // A beam wider than the whole sky cannot come from the mended settings; hold the loops anyway.
  const int IxHi = std::min(CellIndex(Bx / 2 + Fx) + Cx, IxLo + kSkyRows);
  const int IyLo = Cy - CellIndex(By / 2 - Fy);
  const int IyHi = std::min(CellIndex(By / 2 + Fy) + Cy, IyLo + kSkyColumns + 2);
  auto T = [&](int ix, int iy) { return SkyCell(table, ix, iy); };

  float S = 0;
  // Full cells first. For a beam narrower than a cell this range can be empty, and the sum then
  // comes from the edges alone.
  for (int ix = IxLo; ix < IxHi; ++ix)
    for (int iy = IyLo; iy < IyHi; ++iy) S += T(ix, iy);
  // The strips along the four sides, each cell weighted by the covered fraction across that side.
  for (int ix = IxLo; ix < IxHi; ++ix) S += T(ix, IyLo - 1) * WyLo + T(ix, IyHi) * WyHi;
  for (int iy = IyLo; iy < IyHi; ++iy) S += T(IxLo - 1, iy) * WxLo + T(IxHi, iy) * WxHi;
  // The corners are cut in both directions, so they take the product of two weights. With Bx = By
  // = 2 and all four fractions 0.5, the weights are 1 for the full cell, 4 x 0.5 for the sides and
  // 4 x 0.25 for the corners: 4 in all, equal to A.
  S += T(IxLo - 1, IyHi) * WxLo * WyHi + T(IxHi, IyHi) * WyHi * WxHi +
       T(IxHi, IyLo - 1) * WyLo * WxHi + T(IxLo - 1, IyLo - 1) * WxLo * WyLo;
  // Divides by the whole beam area even where cells without data counted 0, so a beam hanging over
  // the table's edge gets a lower average.
  return S / A;
}

float FrequencyScale(float frequency_mhz) {
  // The table needs no scaling near 136 MHz, where this is 1; at 432 MHz it is about 0.062. The
  // frequency must be above zero.
  return std::pow(10.0f, (51.2f - 24 * std::log10(frequency_mhz)) / 10);
}

float SidelobeTemperature(float sky_temp, float freq_scale) {
  float t;
  // The branch is chosen by the unscaled table value, not the scaled one. The middle share is 1 at
  // 300 and 0.4 at 900, so the three pieces meet without a jump. A sky of 500 at scale 1 gives 0.8
  // x 500 = 400, and 0.13 x 400 + 37.7 = 89.7.
  if (sky_temp < 300) {
    t = sky_temp * freq_scale;
  } else if (sky_temp <= 900) {
    t = (1.3f - sky_temp / 1000) * sky_temp * freq_scale;
  } else {
    t = 0.4f * sky_temp * freq_scale;
  }
  return 0.13f * t + 37.7f;
}

// Needs a frequency and beamwidths above zero and a parallax other than zero, since these are
// divided by or put through a logarithm.
NoiseResult RateStep(const StepPosition& p, const PlannerSettings& s, const SkyNoiseTable& table) {
  NoiseResult n;
  const float f = s.frequency_mhz;
  n.sky_temp_k =
      BeamAverage(table, p.moon_ra_deg, p.moon_dec_deg, s.az_beamwidth_deg, s.el_beamwidth_deg);
  n.freq_scale = FrequencyScale(f);
  n.galactic_temp_k = n.freq_scale * n.sky_temp_k;

  n.sidelobe_temp_k = SidelobeTemperature(n.sky_temp_k, n.freq_scale);

  // Rounded down before the sun is added, so the sun's part keeps its decimals. At 144 MHz a sky
  // of 200 gives 142.8 from the main beam and 60.3 from the sidelobes, stored as 203. The 37.7 in
  // the sidelobe term keeps this well above zero for the logarithm below.
  n.antenna_temp_k = std::floor(0.82f * n.galactic_temp_k + n.sidelobe_temp_k);
  if (SunInBeam(p, s))
    n.antenna_temp_k += std::pow(10.0f, AntennaGainDb(s) / 10) * SunTemperature(f);

  // Path over the closest distance: 3963.376 miles / sin(parallax) to the moon's centre, less the
  // radii of earth (3956) and moon (1080), plus the observer's offset from the earth's centre.
  // The two loss terms are taken as logarithms so that no power of the path or the frequency
  // leaves single precision.
  n.path_miles = 3963.376f / std::sin(p.moon_parallax_rad) - 5036 + 3956 * std::cos(p.moon_el_rad);
  const float log_f = std::log10(f);
  const float P = -10 * (std::log10(32.06737f) - 4 * std::log10(n.path_miles) - 2 * log_f);
  // The frequency term stands in both P and Pmin and cancels, so dist_db depends on the path
  // alone: 0 near 217,400 miles, about 1.7 dB at 240,000, and 12 dB more for each doubling.
  const float Pmin = -10 * (std::log10(1.43557e-20f) - 2 * log_f);
  n.dist_db = P - Pmin;

  // Noise degradation over the quietest sky (the minimum table value 188 through the steps above).
  const float Tr = 290 * std::pow(10.0f, s.noise_figure_db / 10) - 290;
  // The formulas above with a sky of 188: 154.16 is 0.82 x 188 and 24.44 is 0.13 x 188. A change
  // to either share or to the 37.7 has to be made here too, or the reference no longer matches.
  const float Tq = 154.16f * n.freq_scale + 37.7f + 24.44f * n.freq_scale;
  const float Ls = 10 * std::log10(Tr + n.antenna_temp_k);
  // Receiver noise is in both terms, so a noisy receiver hides part of the change in the sky and
  // this loss shrinks.
  n.noise_loss_db = Ls - 10 * std::log10(Tr + Tq);
  n.noise_figure_loss_db = Ls - 10 * std::log10(n.antenna_temp_k);
  // The noise figure loss is reported separately and is not part of this sum.
  n.loss_db = n.dist_db + n.noise_loss_db;

  // The galactic centre, right ascension 267, declination -29 degrees.
  const float galactic_hour_angle =
      static_cast<float>((p.gst_deg - 267) * kRad) - s.home_west_longitude_deg * kRad;
  // Sidereal angle less right ascension less west longitude is the local hour angle. At longitude
  // 0 and a sidereal angle of 267 it is 0, with the galactic centre on the meridian.
  const Horizontal g = ToHorizontal(-29 * kRad, galactic_hour_angle, s.home_latitude_deg * kRad);
  n.galactic_az_deg = g.az_deg;
  n.galactic_el_deg = g.el_deg;
  return n;
}

}  // namespace emeplan
