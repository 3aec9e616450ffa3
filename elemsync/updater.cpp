/*
 * Ages an element set against today's date to pick its colour, and masks control codes in file
 * text before display.
 */
#include "elemsync/updater.hpp"

#include "elemsync/set_fields.hpp"

namespace elemsync {

uint8_t Updater::AgeColour(std::string_view line1) {
  age_days = AgeDays(today_jd, line1);
  // Qualified, because the member function hides the free function of the same name.
  return elemsync::AgeColour(age_days);
}

std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (c == '\a' || c == '\b' || c == '\n' || c == '\r') c = '?';
  }
  return shown;
}

}  // namespace elemsync
