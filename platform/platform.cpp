/*
 * Builds the platform a program runs on, wires its parts together and takes a run through to its
 * exit code. Two builders share one private constructor: one takes a struct of settings, the other
 * reads environment variables and picks a scripted headless setup or a real terminal. Both join a
 * key source to the keyboard and a display to the console. During the run the keyboard's wait hook
 * leads back here to present and log the screen. At the end the order matters: automation files
 * first, then graphics and display shut down, then text for the restored terminal.
 */
#include "platform/platform.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/display.hpp"
#include "platform/key_script.hpp"

namespace platform {
namespace {

// The headless display shows nothing; a bell written to the console is recorded.
class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(Sound& sound) : sound_(sound) {}
  void ScreenChanged() override {}
  void Bell() override { sound_.Bell(); }
  void Present(bool) override {}
  void Ring() override {}
  void Shutdown() override {}
  // No keys come from here; the headless builders attach a ScriptKeySource themselves.
  KeySource* keys() override { return nullptr; }

 private:
  // Belongs to the Platform, which declares it before display_ and so destroys it after this
  // object.
  Sound& sound_;
};

// An unset variable and an empty one look the same to callers.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

void WriteFile(const std::string& path, const std::string& text, bool append) {
  // An empty path means the output was not asked for.
  if (path.empty()) return;
  std::ofstream out(path, append ? std::ios::binary | std::ios::app : std::ios::binary);
  out << text;
}

// ORBKIT_THREADS: a whole number from 1 to kMaxThreads, or empty for the machine's cores.
int ThreadsSetting() {
  const std::string text = Env("ORBKIT_THREADS");
  if (text.empty()) return MachineThreads();
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end check refuses trailing text: "8x" parses as 8 but stops before the x. Zero, 257 and
  // numbers too big for an int are refused too.
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxThreads) {
    throw ProgramExit(kExitStartupFailure, "ORBKIT_THREADS must be a whole number from 1 to " +
                                               std::to_string(kMaxThreads) + " (got \"" + text +
                                               "\")");
  }
  return n;
}

}  // namespace

int MachineThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  // The standard library returns 0 when it cannot tell the number of cores.
  if (n == 0) return 1;
  return n > kMaxThreads ? kMaxThreads : static_cast<int>(n);
}

Platform::Platform(Sound::Mode sound_mode, DriveMap drives, std::string printer_target,
                   std::optional<DateTime> fixed_clock)
    : sound(sound_mode),
      clock(fixed_clock ? Clock(*fixed_clock) : Clock()),
      files(std::move(drives)),
      printer(std::move(printer_target)) {
  // The hook keeps `this`, so the object must stay at one address; the builders hand it out by
  // pointer.
  keyboard.SetWaitHook([this] { BeforeKeyWait(); });
}

Platform::~Platform() {
  // Detached first, so the console has no observer to call while the graphics and display go away.
  console.SetObserver(nullptr);
  if (graphics_) graphics_.reset();
  if (display_) display_->Shutdown();
}

Graphics& Platform::graphics() {
  // A device put in place earlier by SetGraphics is used as it is, and MakeGraphics is not called.
  if (!graphics_) graphics_ = MakeGraphics(*this);
  return *graphics_;
}

void Platform::SetGraphics(std::unique_ptr<Graphics> graphics) { graphics_ = std::move(graphics); }

int Platform::Exit(const ProgramExit& exit) {
  if (exit.on_screen() && !exit.message().empty()) {
    // Starts on a fresh row when the program left the cursor in the middle of one.
    if (console.WhereX() != 1) console.WriteLn();
    // A long message goes on as many rows as it needs, broken at blanks rather than mid-word.
    for (const std::string& line : WrapAtBlanks(exit.message(), kScreenColumns)) {
      console.Write(line);
      if (line.size() < kScreenColumns) console.WriteLn();  // a full row moved on by itself
    }
  }
  // Kept even when it is not shown on screen, since RunProgram prints it on standard error.
  exit_message_ = exit.message();
  return exit.code();
}

// Runs only when no key is waiting after a poll, so keys already queued add no entry to the log.
void Platform::BeforeKeyWait() {
  if (display_) display_->Present(true);
  if (!automation.screen_log_path.empty()) {
    std::string text;
    // The first wait replaces the file and has no heading. The second appends under "--- key wait
    // 2 ---", because the count is still 1 when the heading is made.
    if (automation.screen_log_count > 0) {
      text = "--- key wait " + std::to_string(automation.screen_log_count + 1) + " ---\n";
    }
    text += console.TextDump();
    WriteFile(automation.screen_log_path, text, automation.screen_log_count > 0);
    ++automation.screen_log_count;
  }
  if (on_key_wait_graphics) on_key_wait_graphics();
}

void Platform::WriteAutomationFiles() {
  // The graphics hook runs while the device is still open; RunProgram calls Shutdown afterwards.
  if (on_finish_graphics) on_finish_graphics();
  WriteFile(automation.screen_path, console.TextDump(), false);
  WriteFile(automation.screen_attr_path, console.AttributeDump(), false);
  if (!automation.sound_log_path.empty()) {
    std::string text;
    for (const std::string& line : sound.log()) text += line + "\n";
    WriteFile(automation.sound_log_path, text, false);
  }
}

// The destructor shuts the display down again later, so Display::Shutdown must bear a second call.
// The console's text stays available for PrintFinalScreen.
void Platform::Shutdown() {
  console.SetObserver(nullptr);
  if (graphics_ && graphics_->is_open()) graphics_->Close();
  if (display_) display_->Shutdown();
}

std::unique_ptr<Platform> Platform::Headless(const HeadlessOptions& options) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<Platform> p(
      new Platform(Sound::Mode::kHeadless, options.drives, options.printer, options.clock));
  p->headless_ = true;
  p->display_ = std::make_unique<HeadlessDisplay>(p->sound);
  p->console.SetObserver(p->display_.get());
  // A bad script leaves here as KeyScriptError; FromEnvironment turns it into ProgramExit instead.
  p->key_source_ = std::make_unique<ScriptKeySource>(ParseKeyScript(options.keys));
  p->keyboard.AddSource(p->key_source_.get());
  p->automation.screen_log_path = options.screen_log;
  p->automation.frame_path = options.frame_path;
  p->automation.frame_log_dir = options.frame_log_dir;
  p->automation.video = options.video;
  // A request for 1000 becomes 256; zero or a negative number takes the machine's cores.
  p->threads = options.threads > 0 ? std::min(options.threads, kMaxThreads) : MachineThreads();
  return p;
}

std::unique_ptr<Platform> Platform::FromEnvironment(const std::string& program_name) {
  DriveMap drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string value = Env((std::string("ORBKIT_DRIVE_") + letter).c_str());
    if (!value.empty()) drives[letter] = value;
  }
  std::optional<DateTime> fixed_clock;
  if (const std::string c = Env("ORBKIT_CLOCK"); !c.empty()) {
    fixed_clock = ParseClockSetting(c);
    if (!fixed_clock) {
      throw ProgramExit(kExitStartupFailure,
                        "ORBKIT_CLOCK must look like 2026-12-20T18:30:00 (got \"" + c + "\")");
    }
  }
  std::string printer_target = Env("ORBKIT_PRINTER");
  if (printer_target.empty()) printer_target = kDefaultPrinterTarget;
  // Checked before the display exists, so a bad value is reported on an untouched terminal.
  const int threads = ThreadsSetting();

  std::unique_ptr<Platform> p;
  const std::string key_file = Env("ORBKIT_KEYS");
  if (!key_file.empty()) {
    std::ifstream in(key_file, std::ios::binary);
    if (!in) {
      throw ProgramExit(kExitStartupFailure,
                        "cannot read the key script " + key_file + ": " + std::strerror(errno));
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptedKey> keys;
    try {
      keys = ParseKeyScript(text.str());
    } catch (const KeyScriptError& e) {
      // RunProgram catches only ProgramExit around start-up, so the parser's error is converted,
      // with the file name in front.
      throw ProgramExit(kExitStartupFailure, key_file + ": " + e.what());
    }
    p.reset(new Platform(Sound::Mode::kHeadless, drives, printer_target, fixed_clock));
    p->headless_ = true;
    p->display_ = std::make_unique<HeadlessDisplay>(p->sound);
    p->key_source_ = std::make_unique<ScriptKeySource>(std::move(keys));
    p->keyboard.AddSource(p->key_source_.get());
  } else {
    // Both ends are needed: keys come from standard input and the screen goes to standard output.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      throw ProgramExit(kExitStartupFailure,
                        "needs a terminal for its screen and keyboard (standard input and "
                        "output are not one); to run it from a key file set ORBKIT_KEYS");
    }
    p.reset(new Platform(Sound::Mode::kReal, drives, printer_target, fixed_clock));
    p->headless_ = false;
    p->display_ = MakeTerminalDisplay(p->console, p->sound, program_name);
    p->keyboard.AddSource(p->display_->keys());
    Display* d = p->display_.get();
    Platform* self = p.get();
    // The hooks hold plain pointers to heap objects, which stay valid when the unique_ptr is moved
    // to the caller.
    p->sound.SetHooks(
        [d, self] {
          d->Present(true);
          if (self->on_delay_graphics) self->on_delay_graphics();
        },
        [d] { d->Ring(); });
  }
  p->console.SetObserver(p->display_.get());
  p->automation.screen_path = Env("ORBKIT_SCREEN");
  p->automation.screen_attr_path = Env("ORBKIT_SCREEN_ATTR");
  p->automation.screen_log_path = Env("ORBKIT_SCREEN_LOG");
  p->automation.sound_log_path = Env("ORBKIT_SOUND_LOG");
  p->automation.frame_path = Env("ORBKIT_FRAME");
  p->automation.frame_log_dir = Env("ORBKIT_FRAME_LOG");
  p->automation.video = Env("ORBKIT_VIDEO");
  p->threads = threads;
  return p;
}

namespace {

// The last text screen, printed on the restored terminal so the user can still read it.
void PrintFinalScreen(const Console& console) {
  // Finds the last row with text first, so blank rows above it are kept and those below dropped:
  // text on rows 1 and 5 prints five lines.
  int last = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string text = console.RowText(row);
    if (text.find_first_not_of(' ') != std::string::npos) last = row;
  }
  std::string out;
  for (int row = 1; row <= last; ++row) {
    std::string text = console.RowText(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + "\n";
  }
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int RunProgram(const char* program_name, const std::function<int(Platform&)>& run) {
  // A printer command that goes away must be reported as a write error, not kill the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::unique_ptr<Platform> p;
  try {
    p = Platform::FromEnvironment(program_name);
  } catch (const ProgramExit& e) {
    // No platform exists yet, so standard error is the one place for the message.
    std::fprintf(stderr, "%s: %s\n", program_name, e.message().c_str());
    return e.code();
  }
  int code = 0;
  try {
    code = run(*p);
  } catch (const ProgramExit& e) {
    code = p->Exit(e);
  } catch (const std::exception& e) {
    // Wrapped as a ProgramExit so that it reaches the screen and standard error by the same path.
    code = p->Exit(ProgramExit(70, std::string("internal error: ") + e.what()));
  }
  p->WriteAutomationFiles();
  const bool terminal = !p->headless();
  p->Shutdown();
  // Comes after Shutdown, so the text lands on the restored terminal, and before the exit message.
  if (terminal) PrintFinalScreen(p->console);
  if (!p->exit_message().empty()) {
    std::fprintf(stderr, "%s: %s\n", program_name, p->exit_message().c_str());
  }
  return code;
}

}  // namespace platform
