#!/usr/bin/env python3
"""Builds the elemsync demo data in this directory from the kit's sample element sets
(shared/tests/data/*.tle, public NORAD two-line element sets).

The master file DATA/MASTER.TXT holds every sample set, sorted by satellite number. The local
files DATA/*.TLE hold some of the same satellites in older states, made from the sample sets by
moving the epoch back (or forward) and changing the element set number, with the checksums
computed again; they show each branch of the update:

  AMATEUR.TLE  newer master sets taken automatically ("Writing updated element set...", when the
               element set number grew) or after "Replace? " (today's public sets all carry the
               element set number 999); a local set newer than the master's ("Replace? No"); an
               unchanged set; a satellite the master lacks (SGP4 TEST, 88888).
  WEATHER.TLE  a NOAA 15 set of 1999 that the 2022 master set replaces (epochs are compared with
               the century rule); unchanged 2022 sets older than 30 days ("  Delete? ").
  GEO.TLE      unchanged sets.
  MISC.TLE     HST, whose master set has a damaged checksum ("Checksum(s) bad!").

The archives DATA/SAT25544.D26 (an older ISS set: the master's is appended) and DATA/SAT33591.D22
(already ending with the master's NOAA 19 set) go with ELEMSYNC.CAT.

Run it again to put the demo back as it was: python3 demo/elemsync/make_demo.py
"""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..", "shared", "tests", "data")
DATA = os.path.join(HERE, "DATA")


def read_sets(name):
    with open(os.path.join(SOURCE, name), "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    lines = [l for l in lines if l]
    return [tuple(lines[i:i + 3]) for i in range(0, len(lines), 3)]


def checksum(line):
    total = sum(int(c) if c.isdigit() else (1 if c == "-" else 0) for c in line[:68])
    return line[:68] + str(total % 10)


def number(s):
    return s[1][2:7]


def with_epoch(s, days=0.0, set_number=None, year=None, day=None):
    """The set with its epoch moved by `days` (within its year) or set to `year`/`day`, and
    another element set number, checksum computed again."""
    name, l1, l2 = s
    yy, ddd = int(l1[18:20]), float(l1[20:32])
    if year is not None:
        yy, ddd = year, day
    ddd += days
    epoch = "%02d%012.8f" % (yy, ddd)
    l1 = l1[:18] + epoch + l1[32:]
    if set_number is not None:
        l1 = l1[:65] + "%3d" % set_number + l1[68:]
    return (name, checksum(l1), l2)


def damaged(s):
    name, l1, l2 = s
    bad = str((int(l2[68]) + 1) % 10)
    return (name, l1, l2[:68] + bad)


def write(path, sets, lines=3):
    with open(path, "wb") as f:
        for s in sets:
            for line in s[3 - lines:]:
                f.write(line.encode("ascii") + b"\r\n")


def main():
    amateur = {number(s): s for s in read_sets("amateur.tle")}
    weather = {number(s): s for s in read_sets("weather.tle")}
    geo = {number(s): s for s in read_sets("geo.tle")}
    misc = {number(s): s for s in read_sets("misc.tle")}
    str3 = {number(s): s for s in read_sets("str3.tle")}

    master = {}
    for table in (amateur, weather, geo, misc):
        master.update(table)
    master["20580"] = damaged(master["20580"])

    if os.path.isdir(DATA):
        shutil.rmtree(DATA)
    os.makedirs(DATA)
    with open(os.path.join(DATA, "MASTER.TXT"), "wb") as f:
        f.write(b"Two-line element sets, sorted by satellite number\r\n")
        f.write(b"Sample sets of the kit (public NORAD element sets)\r\n")
    with open(os.path.join(DATA, "MASTER.TXT"), "ab") as f:
        for key in sorted(master):
            for line in master[key]:
                f.write(line.encode("ascii") + b"\r\n")

    local_amateur = [
        with_epoch(amateur["07530"], -14),                 # Replace? Yes
        with_epoch(amateur["14781"], -14, set_number=998),  # Writing updated
        amateur["22825"],                                   # No change
        with_epoch(amateur["24278"], +3, set_number=998),   # newer locally: Replace? No
        with_epoch(amateur["25544"], -2, set_number=998),   # Writing updated
        with_epoch(amateur["27607"], -30),                  # Replace? Yes
        with_epoch(amateur["43017"], -7),
        with_epoch(amateur["43700"], -7),
        with_epoch(amateur["53109"], -7, set_number=997),
        str3["88888"],                                      # New data not found
    ]
    write(os.path.join(DATA, "AMATEUR.TLE"), local_amateur)

    local_weather = [
        with_epoch(weather["25338"], year=99, day=180.5),   # 1999: the 2022 set is newer
        weather["28654"],                                   # unchanged, old: Delete?
        weather["33591"],
        with_epoch(weather["40069"], -10),
        with_epoch(weather["43013"], -10, set_number=990),
    ]
    write(os.path.join(DATA, "WEATHER.TLE"), local_weather)

    write(os.path.join(DATA, "GEO.TLE"), [geo["28912"], geo["40267"], geo["41866"]])
    write(os.path.join(DATA, "MISC.TLE"),
          [with_epoch(misc["20580"], -20), with_epoch(misc["25867"], -20)])

    write(os.path.join(DATA, "SAT25544.D26"),
          [with_epoch(amateur["25544"], -9), with_epoch(amateur["25544"], -2, set_number=998)],
          lines=2)
    write(os.path.join(DATA, "SAT33591.D22"), [weather["33591"]], lines=2)


if __name__ == "__main__":
    main()
