/*
 * Turns a key script into a queue of key presses and hands them to the program as if typed.
 * ParseKeyScript reads the whole text first and throws at the first bad token. ScriptKeySource
 * then releases one key per Wait, while Poll releases a key only if an <after:N> stood before it.
 * Both go through Press, which also restarts the count of polls.
 */
#include "platform/key_script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "platform/program_exit.hpp"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  uint8_t code;
  bool extended;
};

// Names must be in lower case, because the token is lowered before the lookup.
constexpr NamedKey kNamedKeys[] = {
    {"enter", key::kEnter, false},
    {"esc", key::kEsc, false},
    {"space", key::kSpace, false},
    {"tab", key::kTab, false},
    {"backspace", key::kBackspace, false},
    {"up", key::kUp, true},
    {"down", key::kDown, true},
    {"left", key::kLeft, true},
    {"right", key::kRight, true},
    {"home", key::kHome, true},
    {"end", key::kEnd, true},
    {"pgup", key::kPgUp, true},
    {"pgdn", key::kPgDn, true},
    {"ins", key::kIns, true},
    {"del", key::kDel, true},
    {"ctrl-left", key::kCtrlLeft, true},
    {"ctrl-right", key::kCtrlRight, true},
    {"f1", key::kF1, true},
    {"f2", key::kF2, true},
    {"f3", key::kF3, true},
    {"f4", key::kF4, true},
    {"f5", key::kF5, true},
    {"f6", key::kF6, true},
    {"f7", key::kF7, true},
    {"f8", key::kF8, true},
    {"f9", key::kF9, true},
    {"f10", key::kF10, true},
    {"f11", key::kF11, true},
    {"f12", key::kF12, true},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Succeeds only if the whole text is a number that fits an int: "", "12x" and "+5" fail. "-5"
// passes, so callers check for negatives themselves.
bool ParseNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

[[noreturn]] void Fail(std::string_view token, int line, std::string_view why) {
  throw KeyScriptError("key script line " + std::to_string(line) + ": " + std::string(why) + " '" +
                       std::string(token) + "'");
}

}  // namespace

std::vector<ScriptedKey> ParseKeyScript(std::string_view text) {
  std::vector<ScriptedKey> keys;
  // Applies to the next key only and then falls back to -1: after <after:3>, the token "ab" gives
  // 'a' the 3 and 'b' none. It carries over line ends, and a second <after:N> replaces the first.
  int pending_after = -1;
  int line_no = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    // On the last line this becomes text.size() + 1, which ends the loop even through the
    // `continue` for a blank or comment line.
    pos = eol + 1;
    ++line_no;
    const size_t first = line.find_first_not_of(" \t\r");
    // A '#' starts a comment only as the first character of a line; further on it is typed.
    if (first == std::string_view::npos || line[first] == '#') continue;

    size_t i = first;
    while (i < line.size()) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      if (i >= line.size()) break;
      size_t j = i;
      while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
      const std::string_view token = line.substr(i, j - i);
      i = j;

      auto add = [&](std::vector<uint8_t> bytes) {
        keys.push_back(ScriptedKey{std::move(bytes), pending_after});
        pending_after = -1;
      };

      // "<" and "<>" are too short to name a key and are typed as they stand, as is a token like
      // "a<enter>".
      if (token.size() >= 3 && token.front() == '<' && token.back() == '>') {
        const std::string name = Lower(token.substr(1, token.size() - 2));
        if (name.rfind("after:", 0) == 0) {
          int n = 0;
          if (!ParseNumber(std::string_view(name).substr(6), n) || n < 0) {
            Fail(token, line_no, "bad count in");
          }
          pending_after = n;
          continue;
        }
        if (name.rfind("code:", 0) == 0) {
          int n = 0;
          if (!ParseNumber(std::string_view(name).substr(5), n) || n < 0 || n > 255) {
            Fail(token, line_no, "bad character code in");
          }
          add({static_cast<uint8_t>(n)});
          continue;
        }
        const auto it = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                     [&](const NamedKey& k) { return k.name == name; });
        if (it == std::end(kNamedKeys)) Fail(token, line_no, "unknown key");
        if (it->extended) {
          // Both bytes form one key, so Press queues the prefix and the code together.
          add({key::kExtended, it->code});
        } else {
          add({it->code});
        }
        continue;
      }
      // Any other token is typed character by character (UTF-8 mapped to CP437).
      size_t k = 0;
      while (k < token.size()) {
        char32_t ch = 0;
        size_t n = DecodeUtf8(token, k, ch);
        // An undecodable byte counts as the code point of its own value, so 0xE9 is looked up as
        // U+00E9. Setting n to 1 keeps the loop moving.
        if (n == 0) {
          ch = static_cast<uint8_t>(token[k]);
          n = 1;
        }
        const int code = ch < 128 ? static_cast<int>(ch) : UnicodeToCp437(ch);
        if (code < 0) Fail(token, line_no, "character without a CP437 code in");
        add({static_cast<uint8_t>(code)});
        k += n;
      }
    }
    if (eol == text.size()) break;
  }
  return keys;
}

// The queue must not be empty; both callers check this first.
void ScriptKeySource::Press(std::deque<uint8_t>& out) {
  const ScriptedKey key = keys_.front();
  keys_.pop_front();
  out.insert(out.end(), key.bytes.begin(), key.bytes.end());
  busy_tests_ = 0;
}

// With `after` 2, two polls yield nothing and raise the count to 2, and the third delivers the
// key. An empty queue yields nothing here and does not end the run.
void ScriptKeySource::Poll(std::deque<uint8_t>& out) {
  if (keys_.empty() || keys_.front().after < 0) return;
  if (busy_tests_ >= keys_.front().after) {
    Press(out);
  } else {
    ++busy_tests_;
  }
}

// Delivers the next key at once, whatever its `after` and the timeout; an empty queue ends the
// run, since no key could ever arrive.
bool ScriptKeySource::Wait(std::deque<uint8_t>& out, int /*timeout_ms*/) {
  if (keys_.empty()) throw ProgramExit(kExitKeyScriptExhausted, "key script exhausted", false);
  Press(out);
  return true;
}

}  // namespace platform
