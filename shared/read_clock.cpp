/*
 * Copies a single reading of the platform clock into the caller's record, so that all fields
 * belong to the same moment, narrowing each to 16 bits.
 */
#include "shared/read_clock.hpp"

namespace shared {

void ReadClock(const platform::Clock& clock, CalendarTime& t) {
  const platform::DateTime now = clock.Now();
  t.year = static_cast<uint16_t>(now.year);
  t.month = static_cast<uint16_t>(now.month);
  t.day = static_cast<uint16_t>(now.day);
  t.hour = static_cast<uint16_t>(now.hour);
  t.minute = static_cast<uint16_t>(now.minute);
  t.second = static_cast<uint16_t>(now.second);
  t.hundredths = static_cast<uint16_t>(now.hundredths);
}

}  // namespace shared
