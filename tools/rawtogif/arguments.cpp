/*
 * Turns the raw command line into a checked Request or ends in a ProgramExit with the usage code.
 * Trailing CRs are removed first, because the count, the number parsing and the control character
 * tests all work on the cleaned arguments. The stem is then checked, followed by the two sides and
 * the optional prefix, and the first failure decides the message.
 */
#include "tools/rawtogif/arguments.hpp"

#include "platform/program_exit.hpp"

namespace rawtogif {
namespace {

// An argument that is nothing but a CR becomes empty but still counts, so a fourth argument of
// that kind means an empty prefix.
std::string StripTrailingCr(std::string s) {
  while (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

bool HasControlCharacter(const std::string& s) {
  // The unsigned cast keeps bytes above 127, as in UTF-8 names, from looking negative and being
  // taken for control characters.
  for (const char c : s) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

[[noreturn]] void Refuse(const std::string& message) {
  throw platform::ProgramExit(kExitUsage, message);
}

// Decimal digits only (leading zeros allowed, as the batch file writes "064"), 1 .. kMaxSide_px.
int ParseSide(const std::string& text, const char* what) {
  int value = 0;
  bool ok = !text.empty();
  for (const char c : text) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    value = value * 10 + (c - '0');
    // Stopping at the first value above the limit also prevents overflow: the largest value ever
    // formed is 4096 * 10 + 9 = 40969, however long the text is.
    if (value > kMaxSide_px) {
      ok = false;
      break;
    }
  }
  if (!ok || value < 1) {
    Refuse(std::string(what) + " \"" + text + "\" is not a whole number from 1 to " +
           std::to_string(kMaxSide_px));
  }
  return value;
}

// A plain file name: the stem never leads out of the prefix's directory.
void CheckStem(const std::string& stem) {
  if (stem.empty()) Refuse("the picture name is empty");
  if (stem == "." || stem == ".." || stem.find_first_of("/\\:") != std::string::npos ||
      HasControlCharacter(stem)) {
    Refuse("the picture name \"" + stem +
           "\" must be a plain file name (no directory, drive or control characters)");
  }
}

}  // namespace

std::string UsageText() {
  return "usage: rawtogif STEM WIDTH HEIGHT [PREFIX]\n"
         "  reads PREFIX + STEM + \".RAW\" (HEIGHT rows of WIDTH grey bytes, top row first)\n"
         "  and writes STEM + \".GIF\" in the current directory; WIDTH and HEIGHT 1 to " +
         std::to_string(kMaxSide_px) + ".";
}

Request ParseArguments(const std::vector<std::string>& raw_args) {
  std::vector<std::string> args;
  for (const std::string& a : raw_args) args.push_back(StripTrailingCr(a));
  if (args.size() < 3 || args.size() > 4) Refuse(UsageText());
  Request r;
  r.stem = args[0];
  CheckStem(r.stem);
  r.width_px = ParseSide(args[1], "width");
  r.height_px = ParseSide(args[2], "height");
  if (args.size() == 4) r.prefix = args[3];
  // The prefix may hold directories and drives, unlike the stem, so only control characters are
  // refused.
  if (HasControlCharacter(r.prefix)) Refuse("the prefix holds a control character");
  return r;
}

}  // namespace rawtogif
