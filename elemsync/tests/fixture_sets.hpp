// Element sets for the updater's tests. The plain ones are copied from the kit's sample sets
// (shared/tests/data, public NORAD sets); the others are those with the epoch or the element set
// number changed as their names say and the check digit worked out again (digits plus one per
// minus sign over columns 1-68, modulo 10). A0001 is an "Alpha-5" number made from FOX-1B.
#pragma once

#include <string>

namespace elemsync::testing {

// OSCAR 7 (AO-7)
inline const std::string kAo1 =
    "1 07530U 74089B   26328.55633844 -.00000040  00000+0  41371-4 0  9996";
inline const std::string kAo2 =
    "2 07530 101.9864 343.4523 0012238 184.2864 327.4930 12.53700728380610";
inline const std::string kAo1Day314 =
    "1 07530U 74089B   26314.55633844 -.00000040  00000+0  41371-4 0  9991";
inline const std::string kAo1Day300 =
    "1 07530U 74089B   26300.55633844 -.00000040  00000+0  41371-4 0  9996";
// UOSAT 2 (UO-11)
inline const std::string kUo1 =
    "1 14781U 84021B   26329.15533646  .00000594  00000+0  65486-4 0  9991";
inline const std::string kUo2 =
    "2 14781  97.8298 293.1773 0008111  22.9840 337.1739 14.91170453281115";
inline const std::string kUo1Set998 =
    "1 14781U 84021B   26329.15533646  .00000594  00000+0  65486-4 0  9980";
// ISS (ZARYA)
inline const std::string kIss1 =
    "1 25544U 98067A   26329.13827942  .00005490  00000+0  10559-3 0  9998";
inline const std::string kIss2 =
    "2 25544  51.6318 223.5847 0007441  62.8824 297.2922 15.49581740596707";
inline const std::string kIss1Year1999 =
    "1 25544U 98067A   99180.50000000  .00005490  00000+0  10559-3 0  9992";
// SAUDISAT 1C (SO-50); the damaged line 2 has a wrong check digit
inline const std::string kSo1 =
    "1 27607U 02058C   26327.54945912  .00000690  00000+0  99053-4 0  9990";
inline const std::string kSo2 =
    "2 27607  64.5530 355.8140 0067206 232.9947 126.4998 14.83362803288094";
inline const std::string kSo2Damaged =
    "2 27607  64.5530 355.8140 0067206 232.9947 126.4998 14.83362803288095";
inline const std::string kSo1Day297 =
    "1 27607U 02058C   26297.54945912  .00000690  00000+0  99053-4 0  9996";
// RADFXSAT (FOX-1B)
inline const std::string kFox1 =
    "1 43017U 17073E   26329.36280390  .00004292  00000+0  17910-3 0  9993";
inline const std::string kFox2 =
    "2 43017  97.4436 193.2844 0145505 130.4773 230.9249 15.14982889489775";
inline const std::string kFox1Day335Set998 =
    "1 43017U 17073E   26335.00000000  .00004292  00000+0  17910-3 0  9988";
// A0001, element set numbers 1 (day 320) and 2 (day 329.36)
inline const std::string kAlpha1Set1 =
    "1 A0001U 17073E   26320.00000000  .00004292  00000+0  17910-3 0    13";
inline const std::string kAlpha1Set2 =
    "1 A0001U 17073E   26329.36280390  .00004292  00000+0  17910-3 0    24";
inline const std::string kAlpha2 =
    "2 A0001  97.4436 193.2844 0145505 130.4773 230.9249 15.14982889489771";
// SGP4 TEST of Spacetrack Report No. 3 (88888), in no master here
inline const std::string kTest1 =
    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87";
inline const std::string kTest2 =
    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058";

}  // namespace elemsync::testing
