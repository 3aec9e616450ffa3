#!/usr/bin/python3
"""Reference rows for the planner's DX page, computed independently of it with astropy (Debian's
python3-astropy, 5.2, and its ERFA): the moon's geocentric place from ERFA's moon98 (the GCRS
position of the abridged ELP-2000/82 theory, a transcription of its own), put back by the light
time as seen from the earth's centre, carried into the earth-fixed frame by astropy's GCRS to ITRS
transformation (IAU 2006/2000A precession-nutation, the earth rotation angle with the IERS values
of UT1 - UTC and polar motion, TT - UTC from the leap-second table). The stations stand on a sphere
of 6378.14 km, as the DX page puts them; the horizon of each is the plane square to its radius.

From there every quantity is vector geometry written out here, sharing no formula with the
planner: azimuth and elevation from the topocentric vector's east, north and up parts; the range
and its rate from the vectors at +-5 s; the topocentric hour angle and declination from the
earth-fixed vector (the pole of the frame is the celestial pole of date); the parallactic angle as
the angle at the moon, on the sky, from the direction of the celestial pole to that of the
zenith, counted through east (positive for a moon west of the meridian).

(astropy's get_body is not used for the moon: its distance is that of the moon's barycentric
position at the light-time less the earth's at the instant, which is off the geocentric distance
by the earth's orbital motion in that time, up to 40 km.)

    /usr/bin/python3 emeplan/tests/tools/dx_reference.py rows > emeplan/tests/data/dx_reference.txt
    /usr/bin/python3 emeplan/tests/tools/dx_reference.py series \
        > emeplan/tests/data/moon_series_reference.txt

"series" checks the planner's tables term by term at many instants: the moon's geocentric
ecliptic longitude, latitude and distance of date from moon98 (rotated by ERFA's ecm06 to the
mean ecliptic and equinox of date; moon98's mean longitude at epoch is 218.31665436 degrees, the
theory's own 218.3164477 without its -0.744" of light time, which is taken off here), the nutation in longitude and in
obliquity from ERFA's nut80 (the full 106 terms of the IAU 1980 theory, of which the planner keeps
the 63 above 0.0003"), the mean obliquity from obl80 and the mean sidereal time from gmst82.

Runs offline: the IERS table bundled with astropy ends in November 2022; later instants take its
last value of UT1 - UTC (a few hundredths of a second off, worth under 1" of the moon).
"""

import math
import random
import sys
import warnings

import erfa
import numpy as np
from astropy import units as u
from astropy.coordinates import GCRS, ITRS, CartesianRepresentation
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "warn"
warnings.simplefilter("ignore")

EARTH_RADIUS_KM = 6378.14
LIGHT_KM_S = 299792.458
RATE_HALF_STEP_S = 5.0

# Home and DX station pairs (latitude north, longitude WEST positive, as the planner keeps them):
# the usual EME paths and some edges (the equator, the arctic, across the date line, a pair in the
# southern hemisphere, two stations at one place).
STATION_PAIRS = [
    ((36.0, 115.0), (40.8, 74.0)),  # Las Vegas - New York (the built-in settings)
    ((52.520833, -13.375), (35.7, -139.8)),  # JO62QM Berlin - Tokyo
    ((40.5, 75.0), (-33.9, -18.4)),  # FN20 - Cape Town
    ((-34.0, -151.0), (47.6, 122.3)),  # Sydney - Seattle, across the date line
    ((0.0, 78.5), (1.3, -103.8)),  # Quito - Singapore, on the equator
    ((69.65, -18.95), (60.2, -24.9)),  # Tromso - Helsinki, the arctic
    ((-41.3, -174.8), (-23.5, 46.6)),  # Wellington - Sao Paulo
    ((51.5, 0.1), (51.5, 0.1)),  # the same station twice
]
FREQUENCIES_MHZ = [144, 432, 1296, 10368]


def unit(v):
    return v / np.linalg.norm(v)


def station_vector(lat_deg, west_lon_deg):
    phi, lam = math.radians(lat_deg), math.radians(-west_lon_deg)
    return EARTH_RADIUS_KM * np.array(
        [math.cos(phi) * math.cos(lam), math.cos(phi) * math.sin(lam), math.sin(phi)]
    )


def local_axes(lat_deg, west_lon_deg):
    phi, lam = math.radians(lat_deg), math.radians(-west_lon_deg)
    up = np.array([math.cos(phi) * math.cos(lam), math.cos(phi) * math.sin(lam), math.sin(phi)])
    east = np.array([-math.sin(lam), math.cos(lam), 0.0])
    north = np.cross(up, east)
    return east, north, up


def look(moon_km, lat_deg, west_lon_deg):
    """Azimuth, elevation, range, hour angle, declination and parallactic angle at a station."""
    rho = moon_km - station_vector(lat_deg, west_lon_deg)
    east, north, up = local_axes(lat_deg, west_lon_deg)
    s = unit(rho)
    az = math.degrees(math.atan2(s @ east, s @ north)) % 360
    el = math.degrees(math.asin(s @ up))
    dec = math.degrees(math.asin(s[2]))
    hour_angle = (-west_lon_deg - math.degrees(math.atan2(s[1], s[0]))) % 360
    # On the sky at s: the directions towards the celestial pole and towards the zenith; east on
    # the sky (increasing right ascension) is pole x s. q is the position angle of the zenith,
    # from the pole's direction through east: positive for a moon west of the meridian.
    pole = np.array([0.0, 0.0, 1.0])
    to_pole = unit(pole - (pole @ s) * s)
    to_zenith = unit(up - (up @ s) * s)
    east_on_sky = unit(np.cross(pole, s))
    q = math.degrees(math.atan2(to_zenith @ east_on_sky, to_zenith @ to_pole))
    return az, el, float(np.linalg.norm(rho)), hour_angle, dec, q


def reduce_half_turn(deg):
    while deg <= -90:
        deg += 180
    while deg > 90:
        deg -= 180
    return deg


def cases():
    rng = random.Random(16)
    out = []
    for pair in STATION_PAIRS:
        for _ in range(5):
            year = rng.randint(1995, 2025)
            month = rng.randint(1, 12)
            day = rng.randint(1, 28)
            hour = rng.randint(0, 95) / 4  # quarter hours: exact in single precision
            out.append((year, month, day, hour, pair, rng.choice(FREQUENCIES_MHZ)))
    return out


def series():
    rng = random.Random(47)
    print("# Series reference from emeplan/tests/tools/dx_reference.py series (ERFA, see there).")
    print("# jd_tt | moon_lon_deg moon_lat_deg moon_dist_km nut_lon_arcsec nut_obl_arcsec"
          " mean_obl_arcsec gmst_deg(the same JD taken as UT1)")
    jds = [2448724.5, 2446895.5]  # examples 47.a and 22.a
    # 1900-2100 in steps of 1/64 day, exact in binary
    jds += [2415020.5 + rng.randint(0, 200 * 365) + rng.randint(0, 63) / 64 for _ in range(48)]
    for jd in jds:
        p = erfa.moon98(jd, 0.0)["p"]
        e = erfa.ecm06(jd, 0.0) @ p
        au_km = (1 * u.au).to_value(u.km)
        lon = (math.degrees(math.atan2(e[1], e[0])) - (218.31665436 - 218.3164477)) % 360
        lat = math.degrees(math.asin(e[2] / np.linalg.norm(e)))
        dist = float(np.linalg.norm(e)) * au_km
        dpsi, deps = erfa.nut80(jd, 0.0)
        eps0 = erfa.obl80(jd, 0.0)
        gmst = math.degrees(erfa.gmst82(jd, 0.0))
        arcsec = math.degrees(1) * 3600
        print(f"{jd:.6f} | {lon:.8f} {lat:.8f} {dist:.4f} {dpsi * arcsec:.5f} {deps * arcsec:.5f}"
              f" {eps0 * arcsec:.5f} {gmst:.8f}")
    return 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "series":
        return series()
    rows = cases()
    iso = []
    for year, month, day, hour, _, _ in rows:
        iso.append(f"{year:04d}-{month:02d}-{day:02d}T00:00:00")
    base = Time(iso, scale="utc")
    hours = np.array([r[3] for r in rows])
    offsets = np.array([-RATE_HALF_STEP_S, 0.0, RATE_HALF_STEP_S])
    # Every instant of every row: row-major, (before, at, after).
    t = base[:, None] + (hours[:, None] * 3600 + offsets[None, :]) * u.s
    t = t.ravel()
    tt = t.tt
    pv = erfa.moon98(tt.jd1, tt.jd2)
    au_km = (1 * u.au).to_value(u.km)
    p_km = pv["p"] * au_km
    v_km_s = pv["v"] * au_km / 86400
    light_time_s = np.linalg.norm(p_km, axis=1) / LIGHT_KM_S
    p_km = p_km - v_km_s * light_time_s[:, None]
    gcrs = GCRS(CartesianRepresentation(p_km.T * u.km), obstime=t)
    xyz = gcrs.transform_to(ITRS(obstime=t)).cartesian.xyz.to_value(u.km).T
    xyz = xyz.reshape(len(rows), 3, 3)

    print("# DX page reference rows from emeplan/tests/tools/dx_reference.py (astropy, see there).")
    print("# year month day hour_ut home_lat home_wlon dx_lat dx_wlon freq_mhz |"
          " home_az home_el dx_az dx_el echo_dop_hz dx_dop_hz delay_s pol_deg"
          " home_ha home_dec home_q dx_q")
    for i, (year, month, day, hour, (home, dx), f_mhz) in enumerate(rows):
        before, now, after = xyz[i]
        h = look(now, *home)
        x = look(now, *dx)

        def rate(station):
            return (look(after, *station)[2] - look(before, *station)[2]) / (2 * RATE_HALF_STEP_S)

        rate_home, rate_dx = rate(home), rate(dx)
        f_hz = f_mhz * 1e6
        echo = -2 * rate_home * f_hz / LIGHT_KM_S
        dx_dop = -(rate_home + rate_dx) * f_hz / LIGHT_KM_S
        delay = 2 * h[2] / LIGHT_KM_S
        pol = reduce_half_turn(h[5] - x[5])
        print(
            f"{year} {month} {day} {hour:g} {home[0]!r} {home[1]!r} {dx[0]!r} {dx[1]!r} {f_mhz} |"
            f" {h[0]:.5f} {h[1]:.5f} {x[0]:.5f} {x[1]:.5f} {echo:.3f} {dx_dop:.3f} {delay:.7f}"
            f" {pol:.4f} {h[3]:.5f} {h[4]:.5f} {h[5]:.4f} {x[5]:.4f}"
        )
    return 0


if __name__ == "__main__":
    sys.exit(main())
