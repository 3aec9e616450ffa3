// SGP4 at N times of one satellite at once, on the compiler's vector types: the arithmetic of
// Sgp4 (sgp4.cpp), PeriodicsAndOrientation (model_driver.cpp) and the sine and cosine kernels
// (sincos.hpp) written again lane by lane, operation for operation in the same order, so that each
// lane's result is bit for bit the scalar one (IEEE addition, multiplication, division and square
// root are exact to the last bit in either form; nothing may be contracted into a fused
// multiply-add). What the scalar code settles by a branch is done here by selecting the lane's
// value; a lane that meets anything outside the common path (a fault, an angle beyond the kernels'
// range, a quotient beyond 32 bits) is marked, and its caller computes it with Sgp4.
//
// Included by one source file per instruction set (sgp4_lanes_*.cpp), each compiled for its set.
// Everything here has internal linkage, so no function compiled for one set can stand in for
// another's: the file must include nothing that defines an inline function it then calls.
#pragma once

#include <cstdint>

#include "models/model_driver.hpp"
#include "models/sgp4.hpp"
#include "models/sgp4_constants.hpp"

namespace models {
namespace {

namespace lanes {

using namespace wgs72;

template <int N>
struct Types {
  typedef double D __attribute__((vector_size(8 * N)));
  typedef int64_t I __attribute__((vector_size(8 * N)));
};

// Lane masks are all ones (true) or all zeros.
template <typename D>
using MaskOf = decltype(D{} < D{});

// a where m is set, else b (a blend of the bits).
template <typename D>
D Select(MaskOf<D> m, D a, D b) {
  using M = MaskOf<D>;
  return reinterpret_cast<D>((reinterpret_cast<M>(a) & m) | (reinterpret_cast<M>(b) & ~m));
}

template <typename D>
D Abs(D x) {
  constexpr int64_t kNoSign = INT64_MAX;
  return reinterpret_cast<D>(reinterpret_cast<MaskOf<D>>(x) & kNoSign);
}

template <typename D>
bool Any(MaskOf<D> m) {
  constexpr int n = sizeof(D) / sizeof(double);
  int64_t any = 0;
  for (int i = 0; i < n; ++i) any |= m[i];
  return any != 0;
}

template <typename D>
D Sqrt(D x) {
  constexpr int n = sizeof(D) / sizeof(double);
  D r;
  for (int i = 0; i < n; ++i) r[i] = __builtin_sqrt(x[i]);
  return r;
}

// Finite: not a NaN and not infinite.
template <typename D>
MaskOf<D> Finite(D x) {
  return Abs(x) < __builtin_inf();
}

template <typename D>
struct SinCosL {
  D s, c;
};

// sincos.hpp's constants.
constexpr double P1 = 0x1.921fb54400000p+0;
constexpr double P2 = 0x1.0b4611a600000p-34;
constexpr double P3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kRoundingShift = 6755399441055744.0;
constexpr double kLimit = 1.0e6;
constexpr double S3 = -1.0 / 6, S5 = 1.0 / 120, S7 = -1.0 / 5040, S9 = 1.0 / 362880,
                 S11 = -1.0 / 39916800, S13 = 1.0 / 6227020800, S15 = -1.0 / 1307674368000,
                 S17 = 1.0 / 355687428096000;
constexpr double C2 = -0.5, C4 = 1.0 / 24, C6 = -1.0 / 720, C8 = 1.0 / 40320, C10 = -1.0 / 3628800,
                 C12 = 1.0 / 479001600, C14 = -1.0 / 87178291200, C16 = 1.0 / 20922789888000,
                 C18 = -1.0 / 6402373705728000;
constexpr double kSmallAngle = 0.015625;

// SinCosOf; lanes beyond its kernels' range are added to `odd`.
template <typename D>
SinCosL<D> SinCosOf(D x, MaskOf<D>& odd) {
  odd |= ~(Abs(x) < kLimit);
  const D shifted = x * kTwoOverPi + kRoundingShift;
  const D k = shifted - kRoundingShift;
  const D r = ((x - k * P1) - k * P2) - k * P3;
  const D z = r * r, w = z * z, w2 = w * w;
  const D S = (S3 + z * S5) + w * (S7 + z * S9) + w2 * ((S11 + z * S13) + w * (S15 + z * S17));
  const D C =
      (C2 + z * C4) + w * (C6 + z * C8) + w2 * ((C10 + z * C12) + w * ((C14 + z * C16) + w * C18));
  const D ts = r + r * z * S, tc = 1 + z * C;
  // k is a whole number below 2^51 in size: its last bits are those of `shifted`.
  const MaskOf<D> quadrant = reinterpret_cast<MaskOf<D>>(shifted) & 3;
  const MaskOf<D> odd_quadrant = (quadrant & 1) != 0;
  const D sin_sign = Select<D>((quadrant & 2) != 0, D{} - 1, D{} + 1);
  const D cos_sign = Select<D>(((quadrant + 1) & 2) != 0, D{} - 1, D{} + 1);
  return {sin_sign * Select(odd_quadrant, tc, ts), cos_sign * Select(odd_quadrant, ts, tc)};
}

// The series of SinCosOfSmall, for |d| < kSmallAngle.
template <typename D>
SinCosL<D> SmallSeries(D d) {
  const D d2 = d * d, d4 = d2 * d2;
  const D sin_d = d * ((1 + d2 * S3) + d4 * (S5 + d2 * S7));
  const D cos_d = (1 + d2 * C2) + d4 * ((C4 + d2 * C6) + d4 * C8);
  return {sin_d, cos_d};
}

template <typename D>
SinCosL<D> SinCosOfSmall(D d, MaskOf<D>& odd) {
  const MaskOf<D> small = Abs(d) < kSmallAngle;
  MaskOf<D> odd_wide{};  // only the lanes that take the wide path count
  const SinCosL<D> wide = SinCosOf(d, odd_wide);
  odd |= odd_wide & ~small;
  const SinCosL<D> series = SmallSeries(d);
  return {Select(small, series.s, wide.s), Select(small, series.c, wide.c)};
}

template <typename D>
SinCosL<D> Combine(SinCosL<D> a, SinCosL<D> e) {
  return {a.s * e.c + a.c * e.s, a.c * e.c - a.s * e.s};
}

template <typename D>
SinCosL<D> AddAngle(SinCosL<D> a, D d, MaskOf<D>& odd) {
  return Combine(a, SinCosOfSmall(d, odd));
}

// shared::FMod2p (Modulus by 2 pi) on the common path: quotients within 32 bits.
template <typename D, typename I>
D FMod2p(D a, MaskOf<D>& odd) {
  constexpr double b = shared::kTwoPi;
  const D quotient = a / b;
  const MaskOf<D> fits = (quotient > -2147483649.0) & (quotient < 2147483648.0);
  odd |= ~fits;
  const D kept = Select<D>(fits, quotient, D{});
  const D whole = __builtin_convertvector(__builtin_convertvector(kept, I), D);
  const D r = a - b * whole;
  const D folded = r + b;
  return Select<D>(~(r < 0), r, Select<D>(folded < b, folded, D{}));
}

// The elements after the secular terms, lane by lane (SecularElements).
template <typename D>
struct SecularL {
  D A, E, OMEGA, XL, XNODE, SINXINC, COSXINC;
};

// PeriodicsAndOrientation on lanes; lanes it would refuse are added to `odd`.
template <int N>
void PeriodicsAndOrientation(const DriverState& d, const SecularL<typename Types<N>::D>& s,
                             MaskOf<typename Types<N>::D> odd, ModelVectors* out, bool* odd_lanes) {
  using D = typename Types<N>::D;
  using I = typename Types<N>::I;
  using M = MaskOf<D>;
  const D A = s.A, E = s.E;
  odd |= ~Finite(A) | ~Finite(E) | (E >= 1) | (E < kLowestEccentricity) | (A < AE);
  const D BETA2 = 1 - E * E;
  const D SQRTA = Sqrt(A);
  const D XN = XKE / (A * SQRTA);
  const SinCosL<D> node = SinCosOf(s.XNODE, odd);

  // Long-period periodics.
  const SinCosL<D> omega = SinCosOf(s.OMEGA, odd);
  const D AXN = E * omega.c;
  D TEMP = 1 / (A * BETA2);
  const D XLL = TEMP * d.XLCOF * AXN;
  const D AYNL = TEMP * d.AYCOF;
  const D XLT = s.XL + XLL;
  const D AYN = E * omega.s + AYNL;
  const D ELSQ = AXN * AXN + AYN * AYN;
  odd |= ~(ELSQ < 1);

  // Kepler's equation; a lane's passes end where the scalar loop breaks, its values then kept.
  const D CAPU = FMod2p<D, I>(XLT - s.XNODE, odd);
  D TEMP2 = CAPU;
  SinCosL<D> epw = SinCosOf(TEMP2, odd);
  D TEMP3{}, TEMP4{}, TEMP5{}, TEMP6{};
  M active = D{} == D{};
  for (int pass = 1;; ++pass) {
    const D t3 = AXN * epw.s, t4 = AYN * epw.c, t5 = AXN * epw.c, t6 = AYN * epw.s;
    const D EPW = (CAPU - t4 + t3 - TEMP2) / (1 - t5 - t6) + TEMP2;
    const D step = EPW - TEMP2;
    TEMP3 = Select(active, t3, TEMP3);
    TEMP4 = Select(active, t4, TEMP4);
    TEMP5 = Select(active, t5, TEMP5);
    TEMP6 = Select(active, t6, TEMP6);
    const M go = pass == kKeplerPasses ? M{} : active & ~(Abs(step) <= kKeplerTolerance_rad);
    if (!Any<D>(go)) break;
    TEMP2 = Select(go, EPW, TEMP2);
    const M small = Abs(step) < kSmallAngle;
    const SinCosL<D> by_step = Combine(epw, SmallSeries(step));
    M odd_wide{};
    const SinCosL<D> anew = SinCosOf(EPW, odd_wide);
    odd |= odd_wide & go & ~small;
    epw.s = Select(go, Select(small, by_step.s, anew.s), epw.s);
    epw.c = Select(go, Select(small, by_step.c, anew.c), epw.c);
    active = go;
  }
  const D SINEPW = epw.s, COSEPW = epw.c;

  // Short-period preliminaries.
  const D ECOSE = TEMP5 + TEMP6;
  const D ESINE = TEMP3 - TEMP4;
  TEMP = 1 - ELSQ;
  const D PL = A * TEMP;
  const D R = A * (1 - ECOSE);
  D TEMP1 = 1 / R;
  const D BETAL = Sqrt(TEMP);
  const D RDOT = XKE * SQRTA * ESINE * TEMP1;
  const D RFDOT = XKE * SQRTA * BETAL * TEMP1;
  TEMP2 = A * TEMP1;
  TEMP3 = 1 / (1 + BETAL);
  const D COSU = TEMP2 * (COSEPW - AXN + AYN * ESINE * TEMP3);
  const D SINU = TEMP2 * (SINEPW - AYN - AXN * ESINE * TEMP3);
  const D SIN2U = 2 * SINU * COSU;
  const D COS2U = 2 * COSU * COSU - 1;
  TEMP = 1 / PL;
  TEMP1 = CK2 * TEMP;
  TEMP2 = TEMP1 * TEMP;

  // Short-period update.
  const D RK = R * (1 - 1.5 * TEMP2 * BETAL * d.X3THM1) + 0.5 * TEMP1 * d.X1MTH2 * COS2U;
  const D DUK = -0.25 * TEMP2 * d.X7THM1 * SIN2U;
  const D DNODEK = 1.5 * TEMP2 * d.COSIO * SIN2U;
  const D DIK = 1.5 * TEMP2 * d.COSIO * d.SINIO * COS2U;
  const D RDOTK = RDOT - XN * TEMP1 * d.X1MTH2 * SIN2U;
  const D RFDOTK = RFDOT + XN * TEMP1 * (d.X1MTH2 * COS2U + 1.5 * d.X3THM1);

  // Orientation vectors.
  const SinCosL<D> uk = AddAngle(SinCosL<D>{SINU, COSU}, DUK, odd);
  const SinCosL<D> ik = AddAngle(SinCosL<D>{s.SINXINC, s.COSXINC}, DIK, odd);
  const SinCosL<D> nodek = AddAngle(node, DNODEK, odd);
  const D SINUK = uk.s, COSUK = uk.c;
  const D SINIK = ik.s, COSIK = ik.c;
  const D SINNOK = nodek.s, COSNOK = nodek.c;
  const D XMX = -SINNOK * COSIK;
  const D XMY = COSNOK * COSIK;
  const D UX = XMX * SINUK + COSNOK * COSUK;
  const D UY = XMY * SINUK + SINNOK * COSUK;
  const D UZ = SINIK * SINUK;
  const D VX = XMX * COSUK - COSNOK * SINUK;
  const D VY = XMY * COSUK - SINNOK * SINUK;
  const D VZ = SINIK * COSUK;

  const D px = RK * UX, py = RK * UY, pz = RK * UZ;
  const D vx = RDOTK * UX + RFDOTK * VX, vy = RDOTK * UY + RFDOTK * VY,
          vz = RDOTK * UZ + RFDOTK * VZ;
  odd |= ~(Finite(px) & Finite(py) & Finite(pz) & Finite(vx) & Finite(vy) & Finite(vz));
  for (int i = 0; i < N; ++i) {
    odd_lanes[i] = odd[i] != 0;
    out[i].position_er = {px[i], py[i], pz[i], 0};
    out[i].velocity_er_min = {vx[i], vy[i], vz[i], 0};
  }
}

// Sgp4 at the N times T; lanes that must be done by Sgp4 itself are set in `odd`.
template <int N>
void Sgp4(const DriverState& d, const Sgp4Terms& t, const double* times, ModelVectors* out,
          bool* odd_lanes) {
  using D = typename Types<N>::D;
  using M = MaskOf<D>;
  D T;
  for (int i = 0; i < N; ++i) T[i] = times[i];
  M odd = ~Finite(T) | (Abs(T) > kMaxTsince_min);

  // Secular gravity and drag.
  const D XMDF = d.XMO + d.XMDOT * T;
  const D OMGADF = d.OMEGAO + d.OMGDOT * T;
  const D XNODDF = d.XNODEO + d.XNODOT * T;
  D OMEGA = OMGADF;
  D XMP = XMDF;
  const D TSQ = T * T;
  const D XNODE = XNODDF + d.XNODCF * TSQ;
  D TEMPA = 1 - d.C1 * T;
  D TEMPE = d.BSTAR * d.C4 * T;
  D TEMPL = d.T2COF * TSQ;
  if (t.ISIMP == 0) {
    const D DELOMG = t.OMGCOF * T;
    const SinCosL<D> xmdf = SinCosOf(XMDF, odd);
    const D base = 1 + t.ETA * xmdf.c;
    const D DELM = t.XMCOF * (base * base * base - t.DELMO);
    const D TEMP = DELOMG + DELM;
    XMP = XMDF + TEMP;
    OMEGA = OMGADF - TEMP;
    const D TCUBE = TSQ * T;
    const D TFOUR = T * TCUBE;
    TEMPA = TEMPA - t.D2 * TSQ - t.D3 * TCUBE - t.D4 * TFOUR;
    const D SINXMP = AddAngle(xmdf, TEMP, odd).s;
    TEMPE = TEMPE + d.BSTAR * t.C5 * (SINXMP - t.SINMO);
    TEMPL = TEMPL + t.T3COF * TCUBE + TFOUR * (t.T4COF + T * t.T5COF);
  }
  SecularL<D> s;
  s.A = d.AODP * TEMPA * TEMPA;
  s.E = d.EO - TEMPE;
  s.OMEGA = OMEGA;
  s.XL = XMP + OMEGA + XNODE + d.XNODP * TEMPL;
  s.XNODE = XNODE;
  s.SINXINC = D{} + d.SINIO;
  s.COSXINC = D{} + d.COSIO;
  PeriodicsAndOrientation<N>(d, s, odd, out, odd_lanes);
}

// PeriodicsAndOrientation at the N elements s; lanes that must be done by it are set in `odd`.
template <int N>
void Periodics(const DriverState& d, const SecularElements* elements, ModelVectors* out,
               bool* odd_lanes) {
  using D = typename Types<N>::D;
  SecularL<D> s;
  for (int i = 0; i < N; ++i) {
    s.A[i] = elements[i].A;
    s.E[i] = elements[i].E;
    s.OMEGA[i] = elements[i].OMEGA;
    s.XL[i] = elements[i].XL;
    s.XNODE[i] = elements[i].XNODE;
    s.SINXINC[i] = elements[i].SINXINC;
    s.COSXINC[i] = elements[i].COSXINC;
  }
  MaskOf<D> odd{};
  PeriodicsAndOrientation<N>(d, s, odd, out, odd_lanes);
}

}  // namespace lanes

}  // namespace
}  // namespace models
