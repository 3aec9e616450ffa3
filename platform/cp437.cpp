/*
 * Translates between code page 437 bytes and Unicode, and between both and UTF-8. Screen codes
 * pass through Cp437ToUnicode and AppendUtf8 on the way out; text coming in passes through
 * DecodeUtf8 and UnicodeToCp437. Both directions use the same two glyph tables, so they must stay
 * in code order, while the alias table serves only the way in.
 */
#include "platform/cp437.hpp"

#include <array>

namespace platform {
namespace {

// The glyphs of the IBM PC character set; codes 32-126 are ASCII.
constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by code - 128: entry 2, U+00E9, is code 130.
constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Look-alikes that keyboards and fonts also produce.
struct Alias {
  char32_t unicode;
  uint8_t code;
};
// These work one way only: U+2126 becomes 0xEA, which reads back as U+03A9.
constexpr Alias kAliases[] = {{0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}, {0x2208, 0xEE},
                              {0x220A, 0xEE}, {0x2205, 0xED}, {0x00D8, 0xED}, {0x00F8, 0xED}};

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code < 32) return kLow[code];
  if (code < 127) return code;
  if (code == 127) return 0x2302;
  // The table holds U+00A0 here, which UnicodeToCp437 maps to 255. Because this returns a plain
  // blank, code 255 comes back from a round trip as 32.
  if (code == 255) return 0x0020;  // shown as the blank it is on screen
  return kHigh[code - 128];
}

int UnicodeToCp437(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<int>(ch);
  if (ch == 0x2302) return 127;
  if (ch == 0x00A0) return 255;
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == ch) return 128 + i;
  }
  // Starts at 1 because entry 0 is the blank, already answered as code 32. Control characters
  // below 32 are in neither table and give -1.
  for (int i = 1; i < 32; ++i) {
    if (kLow[i] == ch) return i;
  }
  for (const Alias& a : kAliases) {
    if (a.unicode == ch) return a.code;
  }
  return -1;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2588 becomes E2 96 88.
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

// Decodes one UTF-8 character at `i`; returns its length, or 0 when the bytes are not valid UTF-8.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& ch) {
  const auto b = static_cast<uint8_t>(text[i]);
  const size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b < 0x80) {
    ch = b;
    return 1;
  }
  // Refuses a continuation byte in first place, a lead byte of F8 or above, and a sequence cut off
  // by the end of the text.
  if (extra == 0 || b >= 0xF8 || i + extra >= text.size()) return 0;
  // The mask keeps the lead byte's data bits, 5, 4 or 3 of them for 1, 2 or 3 further bytes: E2 &
  // 0x0F is 2, and 96 88 then complete 0x2588.
  ch = b & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<uint8_t>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (c & 0x3F);
  }
  return extra + 1;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    const size_t n = DecodeUtf8(utf8, i, ch);
    // Only one byte is skipped, so decoding resumes at the very next one; a stray 0x82 stays 0x82.
    if (n == 0) {  // not UTF-8: the byte stands for itself
      out.push_back(utf8[i]);
      ++i;
      continue;
    }
    // Control characters bypass the lookup, which would return -1 and turn line ends into '?'.
    const int code = ch < 32 ? static_cast<int>(ch) : UnicodeToCp437(ch);
    out.push_back(code >= 0 ? static_cast<char>(code) : '?');
    i += n;
  }
  return out;
}

}  // namespace platform
