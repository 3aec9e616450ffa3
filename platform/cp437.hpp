// Code page 437, the character set of the kit's screens and files, and its Unicode equivalents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character that shows CP437 code `code` (0 and 255 show as a blank).
char32_t Cp437ToUnicode(uint8_t code);

// The CP437 code for a Unicode character, or -1 when CP437 has none.
int UnicodeToCp437(char32_t ch);

// Appends the UTF-8 form of `ch` to `out`.
void AppendUtf8(std::string& out, char32_t ch);

// CP437 bytes to UTF-8 text (for screen dumps and messages).
std::string Cp437ToUtf8(std::string_view cp437);

// Decodes one UTF-8 character at byte `i` of `text`; returns its length in bytes, or 0 when the
// bytes there are not valid UTF-8.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& ch);

// UTF-8 text to CP437 bytes; characters CP437 lacks become '?'. Invalid UTF-8 bytes pass unchanged.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace platform
