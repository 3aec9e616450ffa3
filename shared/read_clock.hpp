// The system date and time as a CalendarTime.
#pragma once

#include "platform/clock.hpp"
#include "shared/calendar.hpp"

namespace shared {

// Fills `t` from the clock (the day of the week is dropped).
void ReadClock(const platform::Clock& clock, CalendarTime& t);

}  // namespace shared
