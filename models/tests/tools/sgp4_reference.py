#!/usr/bin/env python3
"""An independent transcription of SGP4 and SDP4 (Hoots and Roehrich, Spacetrack Report No. 3,
1980) with this system's constants and helpers, written straight from the equations to check the
C++ models (models/sgp4.cpp, sdp4.cpp, deep_space.cpp, model_driver.cpp) term by term. It
shares no code with them: no own sine, no addition theorems, no series; every angle is formed and
its sine taken, every power is exp(y log x), as the equations are written.

    sgp4_reference.py [--prec BITS] [--report-constants] [--terms] [--full] FILE.tle [TSINCE_MIN ...]

FILE.tle holds sets of three lines (name, line 1, line 2). For each set the state at each
TSINCE (default 0 360 720 1080 1440, taken in that order) is printed in km and km/s.
  --terms   also prints the initialisation quantities;
  --full    prints every digit of the state;
  --prec N  runs the arithmetic with mpmath at N bits of mantissa (53 is IEEE double; 120 gives
            the equations' value free of double rounding; 27 is the single precision of the
            report's own computer); without it Python floats are used;
  --report-constants  uses the values the report's program stored (CK2 = 5.41308e-4, XKE =
            0.0743669161, 2 pi = 6.2831853, 2/3 = 0.66666667, pi = 3.14159265, A3OVK2 from
            J3 = -0.253881e-5) instead of this system's.
The choices this system makes where the report divides by zero (a circular orbit, an inclination
of 0), its nearest-node reading of the arc tangent in the low-inclination periodics, its turning
over of a negative inclination after the periodics (not before them) and its 30-minute periodics
interval with a slack of 1e-6 minutes are followed, so that the two agree wherever the C++ models
give a result.
"""

import math
import sys

# Arithmetic backend: Python floats (math) or mpmath at a chosen precision.
M = math
N = float


def use_mpmath(bits):
    global M, N
    import mpmath

    mpmath.mp.prec = bits
    M = mpmath
    N = mpmath.mpf


class Constants:
    def __init__(self, report):
        self.report = report
        self.XKMPER = N(6378.135)
        self.AE = N(1)
        if report:
            self.XKE = N("0.0743669161")
            self.CK2 = N("5.413080e-4")
            self.TWOPI = N("6.2831853")
            self.PI = N("3.14159265")
            self.TOTHRD = N("0.66666667")
        else:
            self.XKE = M.sqrt(N(3600) * N("398600.8") / (self.XKMPER ** 3))
            self.CK2 = N("5.413079e-4")
            self.PI = N(math.pi) if N is float else M.pi
            self.TWOPI = 2 * self.PI
            self.TOTHRD = N(2) / 3
        self.CK4 = N("6.2098875e-7")
        self.QOMS2T = N("0.006584997024992416") ** 4
        self.S = N("1.0122292801892716")
        self.A3OVK2 = N("0.004690140306468832")
        if report:
            # -XJ3 / CK2 with XJ3 = -0.253881e-5.
            self.A3OVK2 = N("0.253881e-5") / self.CK2


C = None  # the constants, set in main


def power(x, y):
    return M.exp(y * M.log(x))


def fmod2p(x):
    r = x - C.TWOPI * int(x / C.TWOPI)
    if r < 0:
        r = r + C.TWOPI
    return r


def actan(s, c):
    # The two-argument arc tangent of this system: (-pi/2, 3pi/2).
    if c == 0:
        return C.PI / 2 if s > 0 else 3 * C.PI / 2
    if c > 0:
        return M.atan(s / c)
    return M.atan(s / c) + C.PI


def field(line, start, length):
    text = line[start - 1 : start - 1 + length].replace(" ", "0")
    try:
        return N(text) if text else N(0)
    except Exception:
        return N(0)


# ---- Element set -----------------------------------------------------------------------------


class Elements:
    pass


def julian_date_of_year(year):
    y = year - 1
    a = int(y / 100)
    b = int(a / 4)
    return int(365.25 * y) + 428 + 1720994.5 + (2 - a + b)


def epoch_year(yy):
    # The system's reading of the two-digit year: 57-99 are 1957-1999, 00-56 are 2000-2056.
    return 2000 + yy if 0 <= yy <= 56 else 1900 + yy


def theta_g_of_epoch(epoch):
    """(THGR, DS50) of the epoch: the GMST polynomial in Julian centuries, as this system has it."""
    year = epoch_year(int(epoch * N("0.001")))
    day = (epoch * N("0.001") - int(epoch * N("0.001"))) * 1000
    ut = day - int(day)
    day = int(day)
    jd0 = N(julian_date_of_year(year)) + day
    t = (jd0 - 2451545) / 36525
    g = N("24110.54841") + t * (N("8640184.812866") + t * (N("0.093104") - N("6.2e-6") * t))
    g = g + N("86636.555366976") * ut
    g = g - 86400 * int(g / 86400)
    if g < 0:
        g = g + 86400
    return C.TWOPI * g / 86400, jd0 - N("2433281.5") + ut


def read_elements(line1, line2):
    e = Elements()
    e.epoch = field(line1, 19, 14)
    nddot_m = field(line1, 45, 6) * N("1e-5")
    nddot_x = int(field(line1, 51, 2))
    bstar_m = field(line1, 54, 6) * N("1e-5")
    bstar_x = int(field(line1, 60, 2))
    deg = C.PI / 180
    e.XINCL = field(line2, 9, 8) * deg
    e.XNODEO = field(line2, 18, 8) * deg
    e.EO = field(line2, 27, 7) * N("1e-7")
    e.OMEGAO = field(line2, 35, 8) * deg
    e.XMO = field(line2, 44, 8) * deg
    e.XNO = field(line2, 53, 11) * C.TWOPI / 1440
    e.BSTAR = bstar_m * power(N(10), N(bstar_x)) / C.AE
    # Deep-space choice on the corrected period.
    A1 = power(C.XKE / e.XNO, C.TOTHRD)
    temp = N("0.00081196185") * (3 * M.cos(e.XINCL) ** 2 - 1) / power(1 - e.EO * e.EO, N(1.5))
    DEL1 = temp / (A1 * A1)
    AO = A1 * (1 - DEL1 * (N(1) / 3 + DEL1 * (1 + N(134) / 81 * DEL1)))
    DELO = temp / (AO * AO)
    XNODP = e.XNO / (1 + DELO)
    e.deep = C.TWOPI / XNODP >= 225
    return e


# ---- The driver's initialisation (shared by SGP4 and SDP4) ------------------------------------


class State:
    pass


def init_common(e, deep):
    s = State()
    s.e = e
    CK2 = C.CK2
    s.A1 = power(C.XKE / e.XNO, C.TOTHRD)
    s.COSIO = M.cos(e.XINCL)
    s.THETA2 = s.COSIO * s.COSIO
    s.X3THM1 = 3 * s.THETA2 - 1
    s.EOSQ = e.EO * e.EO
    s.BETAO2 = 1 - s.EOSQ
    s.BETAO = M.sqrt(s.BETAO2)
    s.DEL1 = N(1.5) * CK2 * s.X3THM1 / (s.A1 * s.A1 * s.BETAO * s.BETAO2)
    s.AO = s.A1 * (1 - s.DEL1 * (N(1) / 3 + s.DEL1 * (1 + N(134) / 81 * s.DEL1)))
    s.DELO = N(1.5) * CK2 * s.X3THM1 / (s.AO * s.AO * s.BETAO * s.BETAO2)
    s.XNODP = e.XNO / (1 + s.DELO)
    s.AODP = s.AO / (1 - s.DELO)
    s.ISIMP = 0
    if not deep and s.AODP * (1 - e.EO) / C.AE < N("1.034492841559484"):
        s.ISIMP = 1
    s.S4 = C.S
    s.QOMS24 = C.QOMS2T
    s.PERIGE = (s.AODP * (1 - e.EO) - C.AE) * C.XKMPER
    if s.PERIGE < 156:
        s.S4 = s.PERIGE - 78
        if s.PERIGE <= 98:
            s.S4 = N(20)
        s.QOMS24 = power((120 - s.S4) * C.AE / C.XKMPER, N(4))
        s.S4 = s.S4 / C.XKMPER + C.AE
    s.PINVSQ = 1 / (s.AODP * s.AODP * s.BETAO2 * s.BETAO2)
    if deep:
        s.SING = M.sin(e.OMEGAO)
        s.COSG = M.cos(e.OMEGAO)
    s.TSI = 1 / (s.AODP - s.S4)
    s.ETA = s.AODP * e.EO * s.TSI
    s.ETASQ = s.ETA * s.ETA
    s.EETA = e.EO * s.ETA
    s.PSISQ = abs(1 - s.ETASQ)
    s.COEF = s.QOMS24 * power(s.TSI, N(4))
    s.COEF1 = s.COEF / power(s.PSISQ, N(3.5))
    s.C2 = s.COEF1 * s.XNODP * (
        s.AODP * (1 + N(1.5) * s.ETASQ + s.EETA * (4 + s.ETASQ))
        + N(0.75) * CK2 * s.TSI / s.PSISQ * s.X3THM1 * (8 + 3 * s.ETASQ * (8 + s.ETASQ))
    )
    s.C1 = e.BSTAR * s.C2
    s.SINIO = M.sin(e.XINCL)
    s.A3OVK2 = C.A3OVK2 * C.AE**3
    # This system's choices where the report divides by zero: C3 and XMCOF are dropped for an
    # eccentricity below half the field's smallest step (1e-7); the lunar-solar node rates of an
    # inclination of exactly 0 (SH = 0 there, below 3 degrees) are 0.
    circular = e.EO < N("5e-8")
    if not deep:
        s.C3 = N(0) if circular else s.COEF * s.TSI * s.A3OVK2 * s.XNODP * C.AE * s.SINIO / e.EO
    s.X1MTH2 = 1 - s.THETA2
    s.C4 = (
        2 * s.XNODP * s.COEF1 * s.AODP * s.BETAO2
        * (
            s.ETA * (2 + N(0.5) * s.ETASQ)
            + e.EO * (N(0.5) + 2 * s.ETASQ)
            - 2 * CK2 * s.TSI / (s.AODP * s.PSISQ)
            * (
                -3 * s.X3THM1 * (1 - 2 * s.EETA + s.ETASQ * (N(1.5) - N(0.5) * s.EETA))
                + N(0.75) * s.X1MTH2 * (2 * s.ETASQ - s.EETA * (1 + s.ETASQ)) * M.cos(2 * e.OMEGAO)
            )
        )
    )
    if not deep:
        s.C5 = 2 * s.COEF1 * s.AODP * s.BETAO2 * (1 + N(2.75) * (s.ETASQ + s.EETA) + s.EETA * s.ETASQ)
    s.THETA4 = s.THETA2 * s.THETA2
    s.TEMP1 = 3 * CK2 * s.PINVSQ * s.XNODP
    s.TEMP2 = s.TEMP1 * CK2 * s.PINVSQ
    s.TEMP3 = N(1.25) * C.CK4 * s.PINVSQ * s.PINVSQ * s.XNODP
    s.XMDOT = (
        s.XNODP
        + N(0.5) * s.TEMP1 * s.BETAO * s.X3THM1
        + N(0.0625) * s.TEMP2 * s.BETAO * (13 - 78 * s.THETA2 + 137 * s.THETA4)
    )
    s.X1M5TH = 1 - 5 * s.THETA2
    s.OMGDOT = (
        N(-0.5) * s.TEMP1 * s.X1M5TH
        + N(0.0625) * s.TEMP2 * (7 - 114 * s.THETA2 + 395 * s.THETA4)
        + s.TEMP3 * (3 - 36 * s.THETA2 + 49 * s.THETA4)
    )
    s.XHDOT1 = -s.TEMP1 * s.COSIO
    s.XNODOT = s.XHDOT1 + (N(0.5) * s.TEMP2 * (4 - 19 * s.THETA2) + 2 * s.TEMP3 * (3 - 7 * s.THETA2)) * s.COSIO
    if not deep:
        s.OMGCOF = e.BSTAR * s.C3 * M.cos(e.OMEGAO)
        s.XMCOF = N(0) if circular else -C.TOTHRD * s.COEF * e.BSTAR * C.AE / s.EETA
    s.XNODCF = N(3.5) * s.BETAO2 * s.XHDOT1 * s.C1
    s.T2COF = N(1.5) * s.C1
    s.XLCOF = N(0.125) * s.A3OVK2 * s.SINIO * (3 + 5 * s.COSIO) / (1 + s.COSIO)
    s.AYCOF = N(0.25) * s.A3OVK2 * s.SINIO
    if not deep:
        s.DELMO = power(1 + s.ETA * M.cos(e.XMO), N(3))
        s.SINMO = M.sin(e.XMO)
    s.X7THM1 = 7 * s.THETA2 - 1
    if not deep and s.ISIMP == 0:
        s.C1SQ = s.C1 * s.C1
        s.D2 = 4 * s.AODP * s.TSI * s.C1SQ
        temp = s.D2 * s.TSI * s.C1 / 3
        s.D3 = (17 * s.AODP + s.S4) * temp
        s.D4 = N(0.5) * temp * s.AODP * s.TSI * (221 * s.AODP + 31 * s.S4) * s.C1
        s.T3COF = s.D2 + 2 * s.C1SQ
        s.T4COF = N(0.25) * (3 * s.D3 + s.C1 * (12 * s.D2 + 10 * s.C1SQ))
        s.T5COF = N(0.2) * (3 * s.D4 + 12 * s.C1 * s.D3 + 6 * s.D2 * s.D2 + 15 * s.C1SQ * (2 * s.D2 + s.C1SQ))
    return s


# ---- Long-period and short-period periodics (both models) -------------------------------------


def periodics(s, A, E, OMEGA, XL, XNODE, XINC, XN):
    """SGP4 steps 4 to 9: position (earth radii) and velocity (earth radii per minute)."""
    CK2 = C.CK2
    BETA = M.sqrt(1 - E * E)
    AXN = E * M.cos(OMEGA)
    temp = 1 / (A * BETA * BETA)
    XLL = temp * s.XLCOF * AXN
    AYNL = temp * s.AYCOF
    XLT = XL + XLL
    AYN = E * M.sin(OMEGA) + AYNL
    CAPU = fmod2p(XLT - XNODE)
    TEMP2 = CAPU
    for _ in range(10):
        SINEPW = M.sin(TEMP2)
        COSEPW = M.cos(TEMP2)
        TEMP3 = AXN * SINEPW
        TEMP4 = AYN * COSEPW
        TEMP5 = AXN * COSEPW
        TEMP6 = AYN * SINEPW
        EPW = (CAPU - TEMP4 + TEMP3 - TEMP2) / (1 - TEMP5 - TEMP6) + TEMP2
        if abs(EPW - TEMP2) <= N("1e-6"):
            break
        TEMP2 = EPW
    ECOSE = TEMP5 + TEMP6
    ESINE = TEMP3 - TEMP4
    ELSQ = AXN * AXN + AYN * AYN
    temp = 1 - ELSQ
    PL = A * temp
    R = A * (1 - ECOSE)
    TEMP1 = 1 / R
    RDOT = C.XKE * M.sqrt(A) * ESINE * TEMP1
    RFDOT = C.XKE * M.sqrt(PL) * TEMP1
    TEMP2 = A * TEMP1
    BETAL = M.sqrt(temp)
    TEMP3 = 1 / (1 + BETAL)
    COSU = TEMP2 * (COSEPW - AXN + AYN * ESINE * TEMP3)
    SINU = TEMP2 * (SINEPW - AYN - AXN * ESINE * TEMP3)
    U = actan(SINU, COSU)
    SIN2U = 2 * SINU * COSU
    COS2U = 2 * COSU * COSU - 1
    temp = 1 / PL
    TEMP1 = CK2 * temp
    TEMP2 = TEMP1 * temp
    RK = R * (1 - N(1.5) * TEMP2 * BETAL * s.X3THM1) + N(0.5) * TEMP1 * s.X1MTH2 * COS2U
    UK = U - N(0.25) * TEMP2 * s.X7THM1 * SIN2U
    XNODEK = XNODE + N(1.5) * TEMP2 * s.COSIO * SIN2U
    XINCK = XINC + N(1.5) * TEMP2 * s.COSIO * s.SINIO * COS2U
    RDOTK = RDOT - XN * TEMP1 * s.X1MTH2 * SIN2U
    RFDOTK = RFDOT + XN * TEMP1 * (s.X1MTH2 * COS2U + N(1.5) * s.X3THM1)
    SINUK, COSUK = M.sin(UK), M.cos(UK)
    SINIK, COSIK = M.sin(XINCK), M.cos(XINCK)
    SINNOK, COSNOK = M.sin(XNODEK), M.cos(XNODEK)
    XMX = -SINNOK * COSIK
    XMY = COSNOK * COSIK
    UX = XMX * SINUK + COSNOK * COSUK
    UY = XMY * SINUK + SINNOK * COSUK
    UZ = SINIK * SINUK
    VX = XMX * COSUK - COSNOK * SINUK
    VY = XMY * COSUK - SINNOK * SINUK
    VZ = SINIK * COSUK
    pos = (RK * UX, RK * UY, RK * UZ)
    vel = (RDOTK * UX + RFDOTK * VX, RDOTK * UY + RFDOTK * VY, RDOTK * UZ + RFDOTK * VZ)
    return pos, vel


# ---- SGP4 -------------------------------------------------------------------------------------


def sgp4(s, T):
    e = s.e
    XMDF = e.XMO + s.XMDOT * T
    OMGADF = e.OMEGAO + s.OMGDOT * T
    XNODDF = e.XNODEO + s.XNODOT * T
    OMEGA = OMGADF
    XMP = XMDF
    TSQ = T * T
    XNODE = XNODDF + s.XNODCF * TSQ
    TEMPA = 1 - s.C1 * T
    TEMPE = e.BSTAR * s.C4 * T
    TEMPL = s.T2COF * TSQ
    if s.ISIMP == 0:
        DELOMG = s.OMGCOF * T
        DELM = s.XMCOF * (power(1 + s.ETA * M.cos(XMDF), N(3)) - s.DELMO)
        temp = DELOMG + DELM
        XMP = XMDF + temp
        OMEGA = OMGADF - temp
        TCUBE = TSQ * T
        TFOUR = T * TCUBE
        TEMPA = TEMPA - s.D2 * TSQ - s.D3 * TCUBE - s.D4 * TFOUR
        TEMPE = TEMPE + e.BSTAR * s.C5 * (M.sin(XMP) - s.SINMO)
        TEMPL = TEMPL + s.T3COF * TCUBE + TFOUR * (s.T4COF + T * s.T5COF)
    A = s.AODP * TEMPA * TEMPA
    E = e.EO - TEMPE
    XL = XMP + OMEGA + XNODE + s.XNODP * TEMPL
    XN = C.XKE / power(A, N(1.5))
    return periodics(s, A, E, OMEGA, XL, XNODE, e.XINCL, XN)


# ---- SDP4 and the deep-space routine ----------------------------------------------------------

def deep_constants():
    """The deep-space constants, as module names, in the chosen arithmetic."""
    g = globals()
    for name, value in [
        ("ZNS", "1.19459e-5"), ("ZES", "0.01675"), ("C1SS", "2.9864797e-6"),
        ("ZCOSIS", "0.91744867"), ("ZSINIS", "0.39785416"), ("ZCOSGS", "0.1945905"),
        ("ZSINGS", "-0.98088458"), ("ZNL", "1.5835218e-4"), ("ZEL", "0.05490"),
        ("C1L", "4.7968065e-7"), ("Q22", "1.7891679e-6"), ("Q31", "2.1460748e-6"),
        ("Q33", "2.2123015e-7"), ("G22", "5.7686396"), ("G32", "0.95240898"),
        ("G44", "1.8014998"), ("G52", "1.0508330"), ("G54", "4.4108898"),
        ("ROOT22", "1.7891679e-6"), ("ROOT32", "3.7393792e-7"), ("ROOT44", "7.3636953e-9"),
        ("ROOT52", "1.1428639e-7"), ("ROOT54", "2.1765803e-9"), ("THDT", "4.3752691e-3"),
    ]:
        g[name] = N(value)


class Deep:
    pass


def lunar_solar_pass(d, q, ZCOSG, ZSING, ZCOSI, ZSINI, ZCOSH, ZSINH, CC, ZN, ZE):
    EQSQ, SINIQ, COSIQ = q.EOSQ, q.SINIO, q.COSIO
    SINOMO, COSOMO = q.SING, q.COSG
    A1 = ZCOSG * ZCOSH + ZSING * ZCOSI * ZSINH
    A3 = -ZSING * ZCOSH + ZCOSG * ZCOSI * ZSINH
    A7 = -ZCOSG * ZSINH + ZSING * ZCOSI * ZCOSH
    A8 = ZSING * ZSINI
    A9 = ZSING * ZSINH + ZCOSG * ZCOSI * ZCOSH
    A10 = ZCOSG * ZSINI
    A2 = COSIQ * A7 + SINIQ * A8
    A4 = COSIQ * A9 + SINIQ * A10
    A5 = -SINIQ * A7 + COSIQ * A8
    A6 = -SINIQ * A9 + COSIQ * A10
    X1 = A1 * COSOMO + A2 * SINOMO
    X2 = A3 * COSOMO + A4 * SINOMO
    X3 = -A1 * SINOMO + A2 * COSOMO
    X4 = -A3 * SINOMO + A4 * COSOMO
    X5 = A5 * SINOMO
    X6 = A6 * SINOMO
    X7 = A5 * COSOMO
    X8 = A6 * COSOMO
    Z31 = 12 * X1 * X1 - 3 * X3 * X3
    Z32 = 24 * X1 * X2 - 6 * X3 * X4
    Z33 = 12 * X2 * X2 - 3 * X4 * X4
    Z1 = 3 * (A1 * A1 + A2 * A2) + Z31 * EQSQ
    Z2 = 6 * (A1 * A3 + A2 * A4) + Z32 * EQSQ
    Z3 = 3 * (A3 * A3 + A4 * A4) + Z33 * EQSQ
    Z11 = -6 * A1 * A5 + EQSQ * (-24 * X1 * X7 - 6 * X3 * X5)
    Z12 = -6 * (A1 * A6 + A3 * A5) + EQSQ * (-24 * (X2 * X7 + X1 * X8) - 6 * (X3 * X6 + X4 * X5))
    Z13 = -6 * A3 * A6 + EQSQ * (-24 * X2 * X8 - 6 * X4 * X6)
    Z21 = 6 * A2 * A5 + EQSQ * (24 * X1 * X5 - 6 * X3 * X7)
    Z22 = 6 * (A4 * A5 + A2 * A6) + EQSQ * (24 * (X2 * X5 + X1 * X6) - 6 * (X4 * X7 + X3 * X8))
    Z23 = 6 * A4 * A6 + EQSQ * (24 * X2 * X6 - 6 * X4 * X8)
    Z1 = 2 * Z1 + q.BETAO2 * Z31
    Z2 = 2 * Z2 + q.BETAO2 * Z32
    Z3 = 2 * Z3 + q.BETAO2 * Z33
    S3 = CC * d.XNOI
    S2 = N(-0.5) * S3 / q.BETAO
    S4 = S3 * q.BETAO
    S1 = -15 * d.EQ * S4
    S5 = X1 * X3 + X2 * X4
    S6 = X2 * X3 + X1 * X4
    S7 = X2 * X4 - X1 * X3
    r = Deep()
    r.SE = S1 * ZN * S5
    r.SI = S2 * ZN * (Z11 + Z13)
    r.SL = -ZN * S3 * (Z1 + Z3 - 14 - 6 * EQSQ)
    r.SGH = S4 * ZN * (Z31 + Z33 - 6)
    r.SH = -ZN * S2 * (Z21 + Z23)
    if d.XQNCL < N("5.2359877e-2"):
        r.SH = N(0)
    r.EE2 = 2 * S1 * S6
    r.E3 = 2 * S1 * S7
    r.XI2 = 2 * S2 * Z12
    r.XI3 = 2 * S2 * (Z13 - Z11)
    r.XL2 = -2 * S3 * Z2
    r.XL3 = -2 * S3 * (Z3 - Z1)
    r.XL4 = -2 * S3 * (-21 - 9 * EQSQ) * ZE
    r.XGH2 = 2 * S4 * Z32
    r.XGH3 = 2 * S4 * (Z33 - Z31)
    r.XGH4 = -18 * S4 * ZE
    r.XH2 = -2 * S2 * Z22
    r.XH3 = -2 * S2 * (Z23 - Z21)
    return r


def dpinit(q):
    e = q.e
    d = Deep()
    d.THGR, DS50 = theta_g_of_epoch(e.epoch)
    d.EQ = e.EO
    d.XNQ = q.XNODP
    d.AQNV = 1 / q.AODP
    d.XQNCL = e.XINCL
    d.XMAO = e.XMO
    d.XPIDOT = q.OMGDOT + q.XNODOT
    d.SINQ = M.sin(e.XNODEO)
    d.COSQ = M.cos(e.XNODEO)
    d.OMEGAQ = e.OMEGAO
    d.SINIQ, d.COSIQ, d.OMGDT = q.SINIO, q.COSIO, q.OMGDOT
    DAY = DS50 + N("18261.5")
    XNODCE = N("4.5236020") - N("9.2422029e-4") * DAY
    STEM = M.sin(XNODCE)
    CTEM = M.cos(XNODCE)
    ZCOSIL = N("0.91375164") - N("0.03568096") * CTEM
    ZSINIL = M.sqrt(1 - ZCOSIL * ZCOSIL)
    ZSINHL = N("0.089683511") * STEM / ZSINIL
    ZCOSHL = M.sqrt(1 - ZSINHL * ZSINHL)
    CL = N("4.7199672") + N("0.22997150") * DAY
    GAM = N("5.8351514") + N("0.0019443680") * DAY
    d.ZMOL = fmod2p(CL - GAM)
    ZX = N("0.39785416") * STEM / ZSINIL
    ZY = ZCOSHL * CTEM + N("0.91744867") * ZSINHL * STEM
    ZX = actan(ZX, ZY)
    ZX = GAM + ZX - XNODCE
    ZCOSGL = M.cos(ZX)
    ZSINGL = M.sin(ZX)
    d.ZMOS = fmod2p(N("6.2565837") + N("0.017201977") * DAY)
    d.SAVTSN = N("1e20")
    d.XNOI = 1 / d.XNQ
    sun = lunar_solar_pass(d, q, ZCOSGS, ZSINGS, ZCOSIS, ZSINIS, d.COSQ, d.SINQ, C1SS, ZNS, ZES)
    d.SSE, d.SSI, d.SSL = sun.SE, sun.SI, sun.SL
    SINIQ = q.SINIO if q.SINIO != 0 else N("1e-300")
    d.SSH = sun.SH / SINIQ
    d.SSG = sun.SGH - q.COSIO * d.SSH
    d.SE2, d.SE3, d.SI2, d.SI3 = sun.EE2, sun.E3, sun.XI2, sun.XI3
    d.SL2, d.SL3, d.SL4 = sun.XL2, sun.XL3, sun.XL4
    d.SGH2, d.SGH3, d.SGH4, d.SH2, d.SH3 = sun.XGH2, sun.XGH3, sun.XGH4, sun.XH2, sun.XH3
    moon = lunar_solar_pass(
        d, q, ZCOSGL, ZSINGL, ZCOSIL, ZSINIL,
        ZCOSHL * d.COSQ + ZSINHL * d.SINQ, d.SINQ * ZCOSHL - d.COSQ * ZSINHL, C1L, ZNL, ZEL,
    )
    d.EE2, d.E3, d.XI2, d.XI3 = moon.EE2, moon.E3, moon.XI2, moon.XI3
    d.XL2, d.XL3, d.XL4 = moon.XL2, moon.XL3, moon.XL4
    d.XGH2, d.XGH3, d.XGH4, d.XH2, d.XH3 = moon.XGH2, moon.XGH3, moon.XGH4, moon.XH2, moon.XH3
    d.SSE = d.SSE + moon.SE
    d.SSI = d.SSI + moon.SI
    d.SSL = d.SSL + moon.SL
    d.SSG = d.SSG + moon.SGH - (q.COSIO / SINIQ) * moon.SH
    d.SSH = d.SSH + moon.SH / SINIQ
    d.IRESFL = 0
    d.ISYNFL = 0
    EQ, EQSQ, SINIQ, COSIQ, COSQ2 = d.EQ, q.EOSQ, q.SINIO, q.COSIO, q.THETA2
    if N("0.0034906585") < d.XNQ < N("0.0052359877"):
        d.IRESFL = 1
        d.ISYNFL = 1
        G200 = 1 + EQSQ * (N(-2.5) + N("0.8125") * EQSQ)
        G310 = 1 + 2 * EQSQ
        G300 = 1 + EQSQ * (-6 + N("6.60937") * EQSQ)
        F220 = N(0.75) * (1 + COSIQ) * (1 + COSIQ)
        F311 = N("0.9375") * SINIQ * SINIQ * (1 + 3 * COSIQ) - N(0.75) * (1 + COSIQ)
        F330 = N("1.875") * (1 + COSIQ) ** 3
        DEL1 = 3 * d.XNQ * d.XNQ * d.AQNV * d.AQNV
        d.DEL2 = 2 * DEL1 * F220 * G200 * Q22
        d.DEL3 = 3 * DEL1 * F330 * G300 * Q33 * d.AQNV
        d.DEL1 = DEL1 * F311 * G310 * Q31 * d.AQNV
        d.FASX2, d.FASX4, d.FASX6 = N("0.13130908"), N("2.8843198"), N("0.37448087")
        d.XLAMO = d.XMAO + e.XNODEO + e.OMEGAO - d.THGR
        BFACT = q.XMDOT + d.XPIDOT - THDT
        BFACT = BFACT + d.SSL + d.SSG + d.SSH
    elif d.XNQ < N("8.26e-3") or d.XNQ > N("9.24e-3") or EQ < N(0.5):
        return d
    else:
        d.IRESFL = 1
        EOC = EQ * EQSQ
        G201 = N("-0.306") - (EQ - N("0.64")) * N("0.440")
        if EQ <= N("0.65"):
            G211 = N("3.616") - N("13.247") * EQ + N("16.290") * EQSQ
            G310 = N("-19.302") + N("117.390") * EQ - N("228.419") * EQSQ + N("156.591") * EOC
            G322 = N("-18.9068") + N("109.7927") * EQ - N("214.6334") * EQSQ + N("146.5816") * EOC
            G410 = N("-41.122") + N("242.694") * EQ - N("471.094") * EQSQ + N("313.953") * EOC
            G422 = N("-146.407") + N("841.880") * EQ - N("1629.014") * EQSQ + N("1083.435") * EOC
            G520 = N("-532.114") + N("3017.977") * EQ - N("5740") * EQSQ + N("3708.276") * EOC
        else:
            G211 = N("-72.099") + N("331.819") * EQ - N("508.738") * EQSQ + N("266.724") * EOC
            G310 = N("-346.844") + N("1582.851") * EQ - N("2415.925") * EQSQ + N("1246.113") * EOC
            G322 = N("-342.585") + N("1554.908") * EQ - N("2366.899") * EQSQ + N("1215.972") * EOC
            G410 = N("-1052.797") + N("4758.686") * EQ - N("7193.992") * EQSQ + N("3651.957") * EOC
            G422 = N("-3581.69") + N("16178.11") * EQ - N("24462.77") * EQSQ + N("12422.52") * EOC
            if EQ <= N("0.715"):
                G520 = N("1464.74") - N("4664.75") * EQ + N("3763.64") * EQSQ
            else:
                G520 = N("-5149.66") + N("29936.92") * EQ - N("54087.36") * EQSQ + N("31324.56") * EOC
        if EQ < N("0.7"):
            G533 = N("-919.2277") + N("4988.61") * EQ - N("9064.77") * EQSQ + N("5542.21") * EOC
            G521 = N("-822.71072") + N("4568.6173") * EQ - N("8491.4146") * EQSQ + N("5337.524") * EOC
            G532 = N("-853.666") + N("4690.25") * EQ - N("8624.77") * EQSQ + N("5341.4") * EOC
        else:
            G533 = N("-37995.78") + N("161616.52") * EQ - N("229838.2") * EQSQ + N("109377.94") * EOC
            G521 = N("-51752.104") + N("218913.95") * EQ - N("309468.16") * EQSQ + N("146349.42") * EOC
            G532 = N("-40023.88") + N("170470.89") * EQ - N("242699.48") * EQSQ + N("115605.82") * EOC
        SINI2 = SINIQ * SINIQ
        F220 = N(0.75) * (1 + 2 * COSIQ + COSQ2)
        F221 = N(1.5) * SINI2
        F321 = N("1.875") * SINIQ * (1 - 2 * COSIQ - 3 * COSQ2)
        F322 = N("-1.875") * SINIQ * (1 + 2 * COSIQ - 3 * COSQ2)
        F441 = 35 * SINI2 * F220
        F442 = N("39.3750") * SINI2 * SINI2
        F522 = N("9.84375") * SINIQ * (
            SINI2 * (1 - 2 * COSIQ - 5 * COSQ2) + N("0.33333333") * (-2 + 4 * COSIQ + 6 * COSQ2)
        )
        F523 = SINIQ * (
            N("4.92187512") * SINI2 * (-2 - 4 * COSIQ + 10 * COSQ2)
            + N("6.56250012") * (1 + 2 * COSIQ - 3 * COSQ2)
        )
        F542 = N("29.53125") * SINIQ * (2 - 8 * COSIQ + COSQ2 * (-12 + 8 * COSIQ + 10 * COSQ2))
        F543 = N("29.53125") * SINIQ * (-2 - 8 * COSIQ + COSQ2 * (12 + 8 * COSIQ - 10 * COSQ2))
        XNO2 = d.XNQ * d.XNQ
        AINV2 = d.AQNV * d.AQNV
        TEMP1 = 3 * XNO2 * AINV2
        TEMP = TEMP1 * ROOT22
        d.D2201 = TEMP * F220 * G201
        d.D2211 = TEMP * F221 * G211
        TEMP1 = TEMP1 * d.AQNV
        TEMP = TEMP1 * ROOT32
        d.D3210 = TEMP * F321 * G310
        d.D3222 = TEMP * F322 * G322
        TEMP1 = TEMP1 * d.AQNV
        TEMP = 2 * TEMP1 * ROOT44
        d.D4410 = TEMP * F441 * G410
        d.D4422 = TEMP * F442 * G422
        TEMP1 = TEMP1 * d.AQNV
        TEMP = TEMP1 * ROOT52
        d.D5220 = TEMP * F522 * G520
        d.D5232 = TEMP * F523 * G532
        TEMP = 2 * TEMP1 * ROOT54
        d.D5421 = TEMP * F542 * G521
        d.D5433 = TEMP * F543 * G533
        d.XLAMO = d.XMAO + e.XNODEO + e.XNODEO - d.THGR - d.THGR
        BFACT = q.XMDOT + q.XNODOT + q.XNODOT - THDT - THDT
        BFACT = BFACT + d.SSL + d.SSH + d.SSH
    d.XFACT = BFACT - d.XNQ
    d.XLI = d.XLAMO
    d.XNI = d.XNQ
    d.ATIME = N(0)
    d.STEPP = N(720)
    d.STEPN = N(-720)
    d.STEP2 = N(259200)
    return d


def dot_terms(d):
    if d.ISYNFL:
        d.XNDOT = (
            d.DEL1 * M.sin(d.XLI - d.FASX2)
            + d.DEL2 * M.sin(2 * (d.XLI - d.FASX4))
            + d.DEL3 * M.sin(3 * (d.XLI - d.FASX6))
        )
        d.XNDDT = (
            d.DEL1 * M.cos(d.XLI - d.FASX2)
            + 2 * d.DEL2 * M.cos(2 * (d.XLI - d.FASX4))
            + 3 * d.DEL3 * M.cos(3 * (d.XLI - d.FASX6))
        )
    else:
        XOMI = d.OMEGAQ + d.OMGDT * d.ATIME
        X2OMI = XOMI + XOMI
        X2LI = d.XLI + d.XLI
        terms = [
            (d.D2201, X2OMI + d.XLI - G22, 1), (d.D2211, d.XLI - G22, 1),
            (d.D3210, XOMI + d.XLI - G32, 1), (d.D3222, -XOMI + d.XLI - G32, 1),
            (d.D4410, X2OMI + X2LI - G44, 2), (d.D4422, X2LI - G44, 2),
            (d.D5220, XOMI + d.XLI - G52, 1), (d.D5232, -XOMI + d.XLI - G52, 1),
            (d.D5421, XOMI + X2LI - G54, 2), (d.D5433, -XOMI + X2LI - G54, 2),
        ]
        d.XNDOT = N(0)
        d.XNDDT = N(0)
        for coef, angle, mult in terms:
            d.XNDOT = d.XNDOT + coef * M.sin(angle)
            d.XNDDT = d.XNDDT + mult * coef * M.cos(angle)
    d.XLDOT = d.XNI + d.XFACT
    d.XNDDT = d.XNDDT * d.XLDOT


def integration_step(d):
    dot_terms(d)
    d.XLI = d.XLI + d.XLDOT * d.DELT + d.XNDOT * d.STEP2
    d.XNI = d.XNI + d.XNDOT * d.DELT + d.XNDDT * d.STEP2
    d.ATIME = d.ATIME + d.DELT


def dpsec(d, q, XLL, OMGASM, XNODES, XN, T):
    XLL = XLL + d.SSL * T
    OMGASM = OMGASM + d.SSG * T
    XNODES = XNODES + d.SSH * T
    EM = d.EQ + d.SSE * T
    # Not turned over here when negative: that waits until the periodics are added (dpper).
    XINC = d.XQNCL + d.SSI * T
    if d.IRESFL == 0:
        return XLL, OMGASM, XNODES, EM, XINC, XN
    while True:  # step 3
        if d.ATIME == 0 or (T >= 0 and d.ATIME < 0) or (T < 0 and d.ATIME >= 0):
            d.DELT = d.STEPN if T < 0 else d.STEPP
            d.ATIME = N(0)
            d.XNI = d.XNQ
            d.XLI = d.XLAMO
            break
        if abs(T) < abs(d.ATIME):  # step 4
            d.DELT = d.STEPN if T >= 0 else d.STEPP
            integration_step(d)
            continue
        d.DELT = d.STEPP if T > 0 else d.STEPN
        break
    while abs(T - d.ATIME) >= d.STEPP:  # step 5
        integration_step(d)
    FT = T - d.ATIME
    dot_terms(d)
    XN = d.XNI + d.XNDOT * FT + d.XNDDT * FT * FT * N(0.5)
    XL = d.XLI + d.XLDOT * FT + d.XNDOT * FT * FT * N(0.5)
    TEMP = -XNODES + d.THGR + T * THDT
    XLL = XL - OMGASM + TEMP if d.ISYNFL else XL + TEMP + TEMP
    return XLL, OMGASM, XNODES, EM, XINC, XN


def dpper(d, T, EM, XINC, OMGASM, XNODES, XLL):
    SINIS = M.sin(XINC)
    COSIS = M.cos(XINC)
    # 30 minutes, with a slack for the rounding of times taken from Julian dates.
    if abs(d.SAVTSN - T) >= 30 - N("1e-6"):
        d.SAVTSN = T
        ZM = d.ZMOS + ZNS * T
        ZF = ZM + 2 * ZES * M.sin(ZM)
        SINZF = M.sin(ZF)
        F2 = N(0.5) * SINZF * SINZF - N(0.25)
        F3 = N(-0.5) * SINZF * M.cos(ZF)
        SES = d.SE2 * F2 + d.SE3 * F3
        SIS = d.SI2 * F2 + d.SI3 * F3
        SLS = d.SL2 * F2 + d.SL3 * F3 + d.SL4 * SINZF
        d.SGHS = d.SGH2 * F2 + d.SGH3 * F3 + d.SGH4 * SINZF
        d.SHS = d.SH2 * F2 + d.SH3 * F3
        ZM = d.ZMOL + ZNL * T
        ZF = ZM + 2 * ZEL * M.sin(ZM)
        SINZF = M.sin(ZF)
        F2 = N(0.5) * SINZF * SINZF - N(0.25)
        F3 = N(-0.5) * SINZF * M.cos(ZF)
        SEL = d.EE2 * F2 + d.E3 * F3
        SIL = d.XI2 * F2 + d.XI3 * F3
        SLL = d.XL2 * F2 + d.XL3 * F3 + d.XL4 * SINZF
        d.SGHL = d.XGH2 * F2 + d.XGH3 * F3 + d.XGH4 * SINZF
        d.SHL = d.XH2 * F2 + d.XH3 * F3
        d.PE = SES + SEL
        d.PINC = SIS + SIL
        d.PL = SLS + SLL
    PGH = d.SGHS + d.SGHL
    PH = d.SHS + d.SHL
    XINC = XINC + d.PINC
    EM = EM + d.PE
    if d.XQNCL >= N("0.2"):
        PH = PH / d.SINIQ
        PGH = PGH - d.COSIQ * PH
        OMGASM = OMGASM + PGH
        XNODES = XNODES + PH
        XLL = XLL + d.PL
    else:
        SINOK = M.sin(XNODES)
        COSOK = M.cos(XNODES)
        ALFDP = SINIS * SINOK + PH * COSOK + d.PINC * COSIS * SINOK
        BETDP = SINIS * COSOK - PH * SINOK + d.PINC * COSIS * COSOK
        XLS = XLL + OMGASM + COSIS * XNODES + d.PL + PGH - d.PINC * XNODES * SINIS
        node = actan(ALFDP, BETDP)
        # The branch nearest the incoming node (the tracker's mend of the arc tangent's range).
        node = node + C.TWOPI * round((XNODES - node) / C.TWOPI)
        XNODES = node
        XLL = XLL + d.PL
        OMGASM = XLS - XLL - M.cos(XINC) * XNODES
    if XINC < 0:  # the same orbit, turned over
        XINC = -XINC
        XNODES = XNODES + C.PI
        OMGASM = OMGASM - C.PI
    return EM, XINC, OMGASM, XNODES, XLL


def sdp4(s, d, T):
    e = s.e
    XMDF = e.XMO + s.XMDOT * T
    OMGADF = e.OMEGAO + s.OMGDOT * T
    XNODDF = e.XNODEO + s.XNODOT * T
    TSQ = T * T
    XNODE = XNODDF + s.XNODCF * TSQ
    TEMPA = 1 - s.C1 * T
    TEMPE = e.BSTAR * s.C4 * T
    TEMPL = s.T2COF * TSQ
    XN = s.XNODP
    XMDF, OMGADF, XNODE, EM, XINC, XN = dpsec(d, s, XMDF, OMGADF, XNODE, XN, T)
    A = power(C.XKE / XN, C.TOTHRD) * TEMPA * TEMPA
    E = EM - TEMPE
    XMAM = XMDF + s.XNODP * TEMPL
    E, XINC, OMGADF, XNODE, XMAM = dpper(d, T, E, XINC, OMGADF, XNODE, XMAM)
    XL = XMAM + OMGADF + XNODE
    XN = C.XKE / power(A, N(1.5))
    return periodics(s, A, E, OMGADF, XL, XNODE, XINC, XN)


# ---- Driver -----------------------------------------------------------------------------------


class Model:
    def __init__(self, line1, line2):
        self.e = read_elements(line1, line2)
        self.s = init_common(self.e, self.e.deep)
        self.d = dpinit(self.s) if self.e.deep else None

    def state(self, tsince):
        T = N(tsince)
        pos, vel = sdp4(self.s, self.d, T) if self.e.deep else sgp4(self.s, T)
        km = C.XKMPER
        return [p * km for p in pos] + [v * km / 60 for v in vel]


def read_sets(path):
    with open(path, newline="") as f:
        lines = [l.rstrip("\r\n") for l in f]
    sets = []
    for i in range(0, len(lines) - 2, 3):
        sets.append((lines[i].strip(), lines[i + 1][:69], lines[i + 2][:69]))
    return sets


TERMS = (
    "XNODP AODP ISIMP PERIGE S4 QOMS24 TSI ETA COEF COEF1 C1 C2 C3 C4 C5 XMDOT OMGDOT XNODOT "
    "OMGCOF XMCOF XNODCF T2COF XLCOF AYCOF DELMO SINMO D2 D3 D4 T3COF T4COF T5COF"
).split()
DEEP_TERMS = "THGR SSE SSI SSL SSG SSH ZMOL ZMOS XLAMO XFACT".split()


def main(argv):
    global C
    prec = None
    report = False
    terms = False
    full = False
    args = []
    i = 0
    while i < len(argv):
        if argv[i] == "--prec":
            prec = int(argv[i + 1])
            i += 2
            continue
        if argv[i] == "--report-constants":
            report = True
        elif argv[i] == "--terms":
            terms = True
        elif argv[i] == "--full":
            full = True
        else:
            args.append(argv[i])
        i += 1
    if not args:
        print(__doc__)
        return 2
    if prec:
        use_mpmath(prec)
    C = Constants(report)
    deep_constants()
    times = [float(t) for t in args[1:]] or [0, 360, 720, 1080, 1440]
    for name, line1, line2 in read_sets(args[0]):
        try:
            model = Model(line1, line2)
        except (ValueError, ZeroDivisionError, OverflowError) as error:
            print(f"# {name}: {line1[2:7]} refused: {error}")
            continue
        print(f"# {name}: {line1[2:7]} ({'SDP4' if model.e.deep else 'SGP4'})")
        if terms:
            for t in TERMS:
                if hasattr(model.s, t):
                    print(f"#   {t:7} {float(getattr(model.s, t)): .17g}")
            if model.d:
                for t in DEEP_TERMS:
                    if hasattr(model.d, t):
                        print(f"#   {t:7} {float(getattr(model.d, t)): .17g}")
        for t in times:
            try:
                x = model.state(t)
            except (ValueError, ZeroDivisionError, OverflowError) as error:
                print(f"{t:10.2f} fails: {error}")
                continue
            if full:
                print(f"{t:10.2f} " + " ".join(f"{float(v):.17g}" for v in x))
            else:
                print(f"{t:10.2f} " + " ".join(f"{float(v):16.8f}" for v in x[:3]) + " "
                      + " ".join(f"{float(v):13.8f}" for v in x[3:]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
