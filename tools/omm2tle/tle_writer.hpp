// An OMM record as a 3-line element set: the name line and the two lines of the NORAD layout
// with their check digits.
//
// Keys read (OMM's names):
//   required  NORAD_CAT_ID EPOCH MEAN_MOTION ECCENTRICITY INCLINATION RA_OF_ASC_NODE
//             ARG_OF_PERICENTER MEAN_ANOMALY BSTAR MEAN_MOTION_DOT MEAN_MOTION_DDOT
//   optional  OBJECT_NAME (else the catalogue number names the set), OBJECT_ID (else blanks),
//             CLASSIFICATION_TYPE (U), EPHEMERIS_TYPE (0), ELEMENT_SET_NO (0), REV_AT_EPOCH (0)
//   checked   MEAN_ELEMENT_THEORY (SGP4, SGP, SDP4), TIME_SYSTEM (UTC), CENTER_NAME (EARTH),
//             REF_FRAME (TEME): when given, anything else is refused as not SGP4 mean elements
// MEAN_MOTION_DOT and MEAN_MOTION_DDOT are taken as the TLE holds them (OMM gives the first
// derivative halved and the second divided by six, as the TLE does). The revolution number is
// written modulo 100000, as the TLE's five columns count it.
#pragma once

#include <string>

#include "shared/element_set.hpp"
#include "tools/omm2tle/omm_record.hpp"

namespace omm2tle {

constexpr std::size_t kNameWidth = 24;  // published lists pad name lines to 24 characters

// Throws RecordFault when the record cannot be made into a set and RecordRefused when it is
// sound but the object has no TLE form (a catalogue number above 339999).
shared::ElementSet ElementSetOf(const OmmRecord& record);

// OBJECT_NAME in code page 437 (the kit's character set; OMM text is UTF-8), control characters
// as blanks, padded with blanks to 24 characters; a longer name is kept whole.
std::string NameLineOf(const OmmRecord& record);

// "ISS (ZARYA), 25544": the object as messages name it; empty when the record names nothing.
std::string ObjectLabel(const OmmRecord& record);

}  // namespace omm2tle
