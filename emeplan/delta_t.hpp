// Delta T = TT - UT, seconds, from the polynomial expressions of F. Espenak and J. Meeus, Five
// Millennium Canon of Solar Eclipses (NASA/TP-2006-214141), for 1900 to 2150, and their long-term
// parabola outside that span. Off by a few seconds in the present decade (the earth has turned
// faster than foreseen), which moves the moon by about 2": far below what the DX page shows.
#pragma once

namespace emeplan {

double DeltaTSeconds(double decimal_year);

}  // namespace emeplan
