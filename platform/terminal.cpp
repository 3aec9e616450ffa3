// The terminal backend: the console shown through ncursesw, keys decoded to DOS codes. The only
// file that talks to ncurses.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/keys.hpp"
#include "platform/program_exit.hpp"
#include "platform/sound.hpp"

namespace platform {
namespace {

constexpr long kPresentIntervalMs = 30;

// Our own codes for Ctrl-Left/Right sequences the terminal description may lack.
constexpr int kOwnCtrlLeft = KEY_MAX + 401;
constexpr int kOwnCtrlRight = KEY_MAX + 402;

// DOS colour number -> curses colour number (DOS orders blue/red the other way round).
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

class TerminalDisplay;

// Signal handlers must reach the terminal to restore it; this is the one place that needs a
// pointer outside the platform object.
TerminalDisplay* g_terminal = nullptr;
extern "C" void OnSignal(int sig);

// Shows the console on a curses screen and is also its key source. Changes pass through Present,
// which limits the rate, to Draw, which compares the cells with shadow_ and sends only those that
// differ. active_ is true from a successful newterm until Shutdown or EmergencyRestore; drawing
// and key reading check it first, since a refresh after endwin would bring curses mode back.
class TerminalDisplay : public Display, public KeySource {
 public:
  TerminalDisplay(Console& console, Sound& sound) : console_(console), sound_(sound) {
    // Only the character type follows the user's locale: number formatting must not.
    std::setlocale(LC_CTYPE, "");
    // initscr would end the program itself on an unusable terminal; newterm returns null, so the
    // error can be thrown instead.
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
      const char* term = std::getenv("TERM");
      throw ProgramExit(kExitStartupFailure,
                        "cannot use this terminal (TERM=" + std::string(term ? term : "") + ")");
    }
    set_term(screen_);
    active_ = true;
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kScreenRows || cols < kScreenColumns) {
      // A destructor does not run for a constructor that throws, so the terminal is restored by
      // hand before the exception leaves.
      Shutdown();
      throw ProgramExit(kExitStartupFailure,
                        "needs a terminal of at least 80 x 25 characters; this one is " +
                            std::to_string(cols) + " x " + std::to_string(rows));
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    // Esc also starts the sequences of special keys; after 60 ms without more bytes it is taken as
    // the key itself.
    set_escdelay(60);
    curs_set(1);
    SetUpColours();
    SetUpKeys();
    shadow_valid_ = false;
    // Set before the handlers are installed, so a signal arriving at once can already find the
    // terminal to restore.
    g_terminal = this;
    InstallSignalHandlers();
    const char* term = std::getenv("TERM");
    const std::string t = term ? term : "";
    shape_sequences_ =
        t.find("xterm") != std::string::npos || t.find("tmux") != std::string::npos ||
        t.find("screen") != std::string::npos || t.find("rxvt") != std::string::npos ||
        t.find("vte") != std::string::npos || t.find("kitty") != std::string::npos ||
        t.find("alacritty") != std::string::npos || t.find("foot") != std::string::npos;
    Present(true);
  }

  ~TerminalDisplay() override { Shutdown(); }

  // ---- Display ----
  void ScreenChanged() override {
    dirty_ = true;
    Present(false);
  }
  void Bell() override { sound_.Bell(); }
  void Ring() override {
    if (active_) beep();
  }
  KeySource* keys() override { return this; }

  void Present(bool force) override {
    if (!active_) return;
    const long now = NowMs();
    if (!force && (!dirty_ || now - last_present_ms_ < kPresentIntervalMs)) return;
    Draw();
    last_present_ms_ = now;
    dirty_ = false;
  }

  void Shutdown() override {
    if (!active_) return;
    // Cleared first, so a second Shutdown or a signal's EmergencyRestore does not run endwin
    // again.
    active_ = false;
    if (g_terminal == this) g_terminal = nullptr;
    if (shape_sequences_) {
      std::fputs("\x1b[0 q", stdout);
    }
    curs_set(1);
    endwin();
    std::fflush(stdout);
    delscreen(screen_);
    screen_ = nullptr;
  }

  // Only what is safe to call from a signal handler, more or less: leave curses mode.
  void EmergencyRestore() {
    if (!active_) return;
    active_ = false;
    if (shape_sequences_) {
      // Goes straight to the descriptor, because the signal may have interrupted stdio with its
      // buffer half changed.
      const char reset[] = "\x1b[0 q";
      (void)!write(STDOUT_FILENO, reset, sizeof reset - 1);
    }
    endwin();
  }

  // ---- KeySource ----
  void Poll(std::deque<uint8_t>& out) override {
    if (!active_) return;
    if (dirty_) Present(false);
    // Wait may have left a blocking timeout on the window, so it is set to 0 again before the
    // queue is drained.
    wtimeout(stdscr, 0);
    wint_t ch = 0;
    int r;
    while ((r = wget_wch(stdscr, &ch)) != ERR) Decode(r, ch, out);
  }

  // Reads at most one key, and that key may add no bytes, as a resize does. The result is true on
  // a timeout too; false means that no more keys can come.
  bool Wait(std::deque<uint8_t>& out, int timeout_ms) override {
    if (!active_) return false;
    wtimeout(stdscr, timeout_ms < 0 ? -1 : timeout_ms);
    wint_t ch = 0;
    const int r = wget_wch(stdscr, &ch);
    if (r == ERR) {
      // A blocking read that fails means the input is gone (end of file, hang-up).
      return timeout_ms >= 0;
    }
    Decode(r, ch, out);
    return true;
  }

 private:
  void SetUpColours() {
    if (!has_colors()) return;
    start_color();
    // Pair 0 is reserved for the default colours, so 16 foregrounds on 8 backgrounds need 128 + 1
    // pairs, and 8 on 8 need 64 + 1. With fewer, colours_ is 0 and DrawCell falls back on bold and
    // reverse.
    colours_ = COLORS >= 16 && COLOR_PAIRS >= 129 ? 16 : (COLORS >= 8 && COLOR_PAIRS >= 65 ? 8 : 0);
    if (colours_ == 16) {
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
          // Bright colours lie 8 above the plain ones: DOS 14 gives 14 & 7 = 6, which is curses
          // yellow, 3, and then 3 + 8 = 11.
          const short cfg = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
          init_pair(static_cast<short>(1 + fg + 16 * bg), cfg, kCursesColour[bg]);
        }
      }
    } else if (colours_ == 8) {
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 8; ++fg) {
          init_pair(static_cast<short>(1 + fg + 8 * bg), kCursesColour[fg], kCursesColour[bg]);
        }
      }
    }
  }

  void SetUpKeys() {
    // ncurses gives keys known only from the terminal's description codes above KEY_MAX, so these
    // must be found by name. The scan stops at KEY_MAX + 399, below the two codes of our own.
    for (int code = KEY_MAX + 1; code < KEY_MAX + 400; ++code) {
      const char* name = keyname(code);
      if (!name) continue;
      if (std::strcmp(name, "kLFT5") == 0) ctrl_left_ = code;
      if (std::strcmp(name, "kRIT5") == 0) ctrl_right_ = code;
    }
    // Sequences of common terminals, for descriptions that do not name them.
    for (const char* seq : {"\x1b[1;5D", "\x1b[5D", "\x1bOd"}) {
      // Only a sequence with no binding is added, so the terminal description keeps precedence.
      if (key_defined(seq) == 0) define_key(seq, kOwnCtrlLeft);
    }
    for (const char* seq : {"\x1b[1;5C", "\x1b[5C", "\x1bOc"}) {
      if (key_defined(seq) == 0) define_key(seq, kOwnCtrlRight);
    }
  }

  void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
    // For crashes the handler is reset on entry, so that the raise in OnSignal takes the default
    // action and does not enter the handler again.
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
  }

  static void Extended(std::deque<uint8_t>& out, uint8_t scan) {
    out.push_back(key::kExtended);
    out.push_back(scan);
  }

  // `kind` must be looked at first, because the same number in `ch` can be a function key code or
  // a character.
  void Decode(int kind, wint_t ch, std::deque<uint8_t>& out) {
    if (kind == KEY_CODE_YES) {
      const int code = static_cast<int>(ch);
      if (code >= KEY_F(1) && code <= KEY_F(12)) {
        Extended(out, key::FunctionKey(code - KEY_F(0)));
        return;
      }
      switch (code) {
        case KEY_UP: Extended(out, key::kUp); return;
        case KEY_DOWN: Extended(out, key::kDown); return;
        case KEY_LEFT: Extended(out, key::kLeft); return;
        case KEY_RIGHT: Extended(out, key::kRight); return;
        case KEY_HOME: Extended(out, key::kHome); return;
        case KEY_END: Extended(out, key::kEnd); return;
        case KEY_PPAGE: Extended(out, key::kPgUp); return;
        case KEY_NPAGE: Extended(out, key::kPgDn); return;
        case KEY_IC: Extended(out, key::kIns); return;
        case KEY_DC: Extended(out, key::kDel); return;
        case KEY_A1: Extended(out, key::kHome); return;
        case KEY_C1: Extended(out, key::kEnd); return;
        case KEY_A3: Extended(out, key::kPgUp); return;
        case KEY_C3: Extended(out, key::kPgDn); return;
        case KEY_ENTER: out.push_back(key::kEnter); return;
        case KEY_BACKSPACE: out.push_back(key::kBackspace); return;
        case KEY_SLEFT: Extended(out, key::kCtrlLeft); return;
        case KEY_SRIGHT: Extended(out, key::kCtrlRight); return;
        case KEY_RESIZE:
          // A resize adds no key byte. What the terminal shows is no longer known, so the shadow
          // and curses' own record are both discarded and everything is drawn again.
          shadow_valid_ = false;
          dirty_ = true;
          clearok(curscr, TRUE);
          Present(true);
          return;
        default: break;
      }
      // ctrl_left_ and ctrl_right_ are found at run time, so they cannot be case labels; they stay
      // -1, which matches no key, when the description lacks them.
      if (code == ctrl_left_ || code == kOwnCtrlLeft) Extended(out, key::kCtrlLeft);
      if (code == ctrl_right_ || code == kOwnCtrlRight) Extended(out, key::kCtrlRight);
      return;
    }
    if (ch == '\n') {
      out.push_back(key::kEnter);
    } else if (ch == 127) {
      out.push_back(key::kBackspace);
    } else if (ch < 128) {
      out.push_back(static_cast<uint8_t>(ch));
    } else {
      const int code = UnicodeToCp437(static_cast<char32_t>(ch));
      if (code >= 0) out.push_back(static_cast<uint8_t>(code));
    }
  }

  void DrawCell(int row, int col, const Cell& cell) {
    const uint8_t a = cell.attribute;
    // Bits 0-3 are the foreground, 4-6 the background and 7 blink. Attribute 0x1E has fg 14 and bg
    // 1: pair 1 + 14 + 16 = 31 with 16 colours, or 1 + 6 + 8 = 15 plus bold with 8. The formulas
    // must match those in SetUpColours.
    const int fg = a & 15, bg = (a >> 4) & 7;
    attr_t attrs = (a & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (colours_ == 16) {
      pair = static_cast<short>(1 + fg + 16 * bg);
    } else if (colours_ == 8) {
      pair = static_cast<short>(1 + (fg & 7) + 8 * bg);
      if (fg >= 8) attrs |= A_BOLD;
    } else {
      if (bg != 0) attrs |= A_REVERSE;
      if (fg >= 8) attrs |= A_BOLD;
    }
    wchar_t text[2] = {static_cast<wchar_t>(cell.code == 0 ? U' ' : Cp437ToUnicode(cell.code)), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  }

  void Draw() {
    const CellGrid& cells = console_.cells();
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenColumns; ++c) {
        // The last cell of the screen is drawn with insertion so the terminal does not scroll.
        if (shadow_valid_ && cells[r][c] == shadow_[r][c]) continue;
        DrawCell(r, c, cells[r][c]);
        shadow_[r][c] = cells[r][c];
      }
    }
    shadow_valid_ = true;
    const CursorShape shape = console_.cursor_shape();
    if (shape != shown_shape_) {
      // The normal cursor first: some terminals' "very visible" sequence (screen, tmux) does not
      // show a hidden cursor again.
      curs_set(shape == CursorShape::kHidden ? 0 : 1);
      if (shape == CursorShape::kBlock) curs_set(2);
    }
    // The console counts from 1 and curses from 0. This has to follow the cells, since each one
    // drawn moves the cursor.
    wmove(stdscr, console_.CursorRow() - 1, console_.CursorColumn() - 1);
    wrefresh(stdscr);
    // Curses knows nothing of this sequence, so it is sent after wrefresh and flushed separately.
    if (shape != shown_shape_ && shape_sequences_ && shape != CursorShape::kHidden) {
      // DECSCUSR: 1 blinking block, 3 blinking underline (the classic text-mode cursor).
      std::fputs(shape == CursorShape::kBlock ? "\x1b[1 q" : "\x1b[3 q", stdout);
      std::fflush(stdout);
    }
    shown_shape_ = shape;
  }

  Console& console_;
  Sound& sound_;
  SCREEN* screen_ = nullptr;
  bool active_ = false;
  bool dirty_ = true;
  long last_present_ms_ = 0;
  int colours_ = 0;
  int ctrl_left_ = -1, ctrl_right_ = -1;
  bool shape_sequences_ = false;
  CursorShape shown_shape_ = CursorShape::kNormal;
  CellGrid shadow_{};
  bool shadow_valid_ = false;
};

extern "C" void OnSignal(int sig) {
  if (g_terminal) g_terminal->EmergencyRestore();
  // Ends with the shell's usual status for a signal, 130 for SIGINT (2). _exit runs no destructors
  // or exit handlers, which could touch state the signal interrupted.
  if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT) _exit(128 + sig);
  raise(sig);  // the default action, now that the handler is reset
}

}  // namespace

// Throws ProgramExit if the terminal cannot be used or is smaller than 80 x 25.
std::unique_ptr<Display> MakeTerminalDisplay(Console& console, Sound& sound,
                                             const std::string& program_name) {
  (void)program_name;
  return std::make_unique<TerminalDisplay>(console, sound);
}

}  // namespace platform
