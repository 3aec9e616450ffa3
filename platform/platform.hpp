// The stand-in for the DOS machine that every program runs on: console, keyboard, sound, clock,
// files, printer and graphics, built from the environment (the automation interface, README) or
// headless for tests.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/graphics.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"
#include "platform/program_exit.hpp"
#include "platform/sound.hpp"

namespace platform {

class Display;  // shows the console (terminal backend) or nothing (headless)
class ScriptKeySource;

// What a headless platform is made of; tests fill it in directly.
struct HeadlessOptions {
  std::string keys;               // key script text (key file syntax)
  std::optional<DateTime> clock;  // fixed clock; the system clock when empty
  DriveMap drives;
  std::string printer = kDefaultPrinterTarget;
  std::string screen_log;          // file to append the screen to at every key wait
  std::string frame_path;          // ORBKIT_FRAME
  std::string frame_log_dir;       // ORBKIT_FRAME_LOG
  std::string video = "headless";  // ORBKIT_VIDEO
  int threads = 0;                 // ORBKIT_THREADS; 0: the machine's cores
};

// The most threads a program runs its work on (ORBKIT_THREADS).
constexpr int kMaxThreads = 256;
// The machine's cores (at least 1, at most kMaxThreads).
int MachineThreads();

class Platform {
 public:
  ~Platform();

  Console console;
  Keyboard keyboard;
  Sound sound;
  Clock clock;
  FileSystem files;
  Printer printer;

  // The graphics device; created on first use (ORBKIT_VIDEO chooses the backend).
  Graphics& graphics();
  // Lets a test or the SDL backend put a graphics device in place.
  void SetGraphics(std::unique_ptr<Graphics> graphics);

  bool headless() const { return headless_; }

  // How many threads a program may run independent work on: ORBKIT_THREADS (1 to kMaxThreads;
  // 1 keeps all work on one core), else the machine's cores.
  int threads = 1;

  // Writes `exit.message()` on the screen (when it asks to be shown: from the cursor's row, or
  // the next one, on the rows of WrapAtBlanks at 80 columns, each ended) and keeps it for
  // standard error; returns the exit code. Each program's Run calls this in its catch block.
  int Exit(const ProgramExit& exit);
  const std::string& exit_message() const { return exit_message_; }

  // Writes the end-of-run automation files (ORBKIT_SCREEN, ORBKIT_SCREEN_ATTR, frames).
  void WriteAutomationFiles();

  // Called by the keyboard before each blocking wait: shows and logs the screen.
  void BeforeKeyWait();

  // Builders.
  static std::unique_ptr<Platform> Headless(const HeadlessOptions& options = {});
  // From the environment; throws ProgramExit(1, message) when it cannot start (bad key script,
  // terminal too small, no terminal and no key script).
  static std::unique_ptr<Platform> FromEnvironment(const std::string& program_name);

  // Restores the terminal (terminal backend); the final text screen stays readable in it.
  void Shutdown();

  // Attached by the builders.
  struct Automation {
    std::string screen_path, screen_attr_path, screen_log_path, sound_log_path;
    std::string frame_path, frame_log_dir;
    std::string video;  // ORBKIT_VIDEO: "sdl", "headless" or empty (SDL2 when a display is there)
    int screen_log_count = 0;
    int frame_log_count = 0;
  } automation;

  // Frame hooks set by the graphics backend: the frame the user last saw while waiting for a key.
  std::function<void()> on_key_wait_graphics;
  std::function<void()> on_delay_graphics;  // before a pause: show the window
  std::function<void()> on_finish_graphics;

 private:
  Platform(Sound::Mode sound_mode, DriveMap drives, std::string printer_target,
           std::optional<DateTime> clock);

  bool headless_ = true;
  std::unique_ptr<Display> display_;
  std::unique_ptr<KeySource> key_source_;
  std::unique_ptr<Graphics> graphics_;
  std::string exit_message_;
};

// The whole life of a program from main: builds the platform from the environment, installs the
// signal handlers that restore the terminal, calls `run`, writes the automation files, restores
// the terminal and prints any exit message on standard error. Returns the exit code.
int RunProgram(const char* program_name, const std::function<int(Platform&)>& run);

}  // namespace platform
