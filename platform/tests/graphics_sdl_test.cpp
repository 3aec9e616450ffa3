// Smoke test of the SDL2 window on a virtual X server (Xvfb): opens a real window, draws, reads the
// picture back from the window, sends keys through it and closes it. Skipped when Xvfb is not
// installed.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/keys.hpp"
#include "platform/platform.hpp"
#include "platform/sdl_window.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define ORBKIT_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define ORBKIT_LSAN 1
#endif
#endif

// The X libraries that SDL loads keep some memory from the connection to the server until the
// process ends, and SDL unloads them at its end, so their frames cannot even be named for the
// leak checker: what they take while the window opens is not counted.
struct IgnoreLibraryLeaks {
#ifdef ORBKIT_LSAN
  IgnoreLibraryLeaks() { __lsan_disable(); }
  ~IgnoreLibraryLeaks() { __lsan_enable(); }
#else
  IgnoreLibraryLeaks() {}  // no leak checker in this build
  ~IgnoreLibraryLeaks() {}
#endif
};

namespace platform {
namespace {

std::string FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const std::string path = std::string(dir) + "/Xvfb";
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Starts Xvfb on display `number`; returns its pid and the display it reports once it is ready
// for clients, or -1 when it could not have that number (taken by another server) or not start.
pid_t StartXvfb(const std::string& xvfb, int number, std::string& display) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The server goes when the test process goes, however it ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::close(fds[0]);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, STDERR_FILENO);
    ::dup2(devnull, STDOUT_FILENO);
    const std::string fd = std::to_string(fds[1]);
    const std::string name = ":" + std::to_string(number);
    // No reset when the last client leaves: the next test's window connects at once.
    ::execl(xvfb.c_str(), "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
            "1280x1024x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return -1;
  }
  // The number comes, then a newline, when the server takes clients; the pipe must stay open
  // until the newline is written, or the server dies of the broken pipe. End of file without
  // them: the server has gone.
  std::string reply;
  char buffer[32];
  while (reply.find('\n') == std::string::npos) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    reply.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  if (reply.find('\n') == std::string::npos) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
  display = ":" + reply.substr(0, reply.find('\n'));
  return pid;
}

// One Xvfb for the whole suite. Xvfb takes the display number it is given or none, so the
// numbers are tried from one of this process's own: test suites run side by side on one machine
// then seldom meet, never take the display (and its socket) a dying server is giving up, and go
// on to the next number when another server has theirs.
class SdlWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) return;
    const int first = 100 + ::getpid() % 5000;
    for (int number = first; number < first + 20 && server_pid_ <= 0; ++number) {
      server_pid_ = StartXvfb(xvfb, number, display_);
    }
  }

  static void TearDownTestSuite() {
    if (server_pid_ > 0) {
      ::kill(server_pid_, SIGTERM);
      ::waitpid(server_pid_, nullptr, 0);
      server_pid_ = 0;
    }
    display_.clear();
  }

  void SetUp() override {
    if (FindXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed: the SDL window is not tested";
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    HeadlessOptions options;
    options.video = "sdl";
    platform_ = Platform::Headless(options);
    window_ = dynamic_cast<SdlGraphics*>(&platform_->graphics());
    ASSERT_NE(window_, nullptr) << "ORBKIT_VIDEO=sdl did not make the SDL window";
  }

  int OpenWindow(int mode) {
    IgnoreLibraryLeaks ignore;
    return window_->Open(mode);
  }

  std::vector<uint8_t> Keys() {
    std::vector<uint8_t> bytes;
    while (platform_->keyboard.KeyPressed()) bytes.push_back(platform_->keyboard.ReadKey());
    return bytes;
  }

  static inline pid_t server_pid_ = 0;
  static inline std::string display_;
  std::unique_ptr<Platform> platform_;
  SdlGraphics* window_ = nullptr;
};

TEST_F(SdlWindow, ShowsThePixelsThroughThePalette) {
  ASSERT_EQ(OpenWindow(2), kGraphicsOk) << window_->ErrorMessage(kGraphicsNotDetected);
  Palette p = window_->GetPalette();
  p[255] = {63, 0, 0};
  p[7] = {0, 63, 32};
  p[200] = {21, 42, 63};
  window_->SetPalette(p);
  window_->Rectangle(0, 0, window_->MaxX(), window_->MaxY());
  window_->SetColor(7);
  window_->Line(10, 10, 100, 10);
  window_->PutPixel(320, 240, 200);
  window_->Present(true);

  const std::vector<uint32_t> shown = window_->ReadWindow();
  ASSERT_EQ(shown.size(), 640u * 480u);
  auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * 640 + x]; };
  EXPECT_EQ(at(0, 0), 0xFF0000u);
  EXPECT_EQ(at(639, 479), 0xFF0000u);
  EXPECT_EQ(at(10, 10), 0x00FF82u);
  EXPECT_EQ(at(100, 10), 0x00FF82u);
  EXPECT_EQ(at(320, 240), 0x55AAFFu);  // 21, 42, 63 of 63
  EXPECT_EQ(at(5, 5), 0x000000u);

  // A new palette shows without redrawing.
  p[7] = {63, 63, 63};
  window_->SetPalette(p);
  window_->Present(true);
  EXPECT_EQ(window_->ReadWindow()[10 * 640 + 50], 0xFFFFFFu);

  window_->SetMode(4);
  EXPECT_EQ(window_->ReadWindow().size(), 1024u * 768u);
  window_->Close();
  EXPECT_TRUE(window_->ReadWindow().empty());
}

TEST_F(SdlWindow, KeysArriveWithTheirDosCodes) {
  ASSERT_EQ(OpenWindow(0), kGraphicsOk) << window_->ErrorMessage(kGraphicsNotDetected);
  window_->InjectKey("Left", true);
  window_->InjectKey("Right", true);
  window_->InjectKey("Up", false);
  window_->InjectKey("PageDown", false);
  window_->InjectKey("F7", false);
  window_->InjectKey("F12", false);
  window_->InjectKey("Return", false);
  window_->InjectKey("Escape", false);
  window_->InjectKey("Backspace", false);
  window_->InjectKey("A", true);
  window_->InjectText("T\xC3\xA9");       // "Té": é is CP437 130
  window_->InjectKey("A", false);         // a letter comes as text only
  window_->InjectKey("Keypad 8", false);  // without Num Lock: Up
  // clang-format off
  const std::vector<uint8_t> want = {
      0, key::kCtrlLeft, 0, key::kCtrlRight, 0, key::kUp, 0, key::kPgDn, 0, key::kF7, 0, key::kF12,
      key::kEnter, key::kEsc, key::kBackspace, 1, 'T', 130, 0, key::kUp};
  // clang-format on
  EXPECT_EQ(Keys(), want);

  // Closing the window is Esc; the program decides what to do with it.
  window_->InjectClose();
  EXPECT_EQ(Keys(), std::vector<uint8_t>{key::kEsc});
  window_->Close();
}

// Every key of the automation table, pressed in the window, gives the code the terminal gives.
TEST_F(SdlWindow, EveryKeyOfTheTableHasItsDosCode) {
  ASSERT_EQ(OpenWindow(0), kGraphicsOk) << window_->ErrorMessage(kGraphicsNotDetected);
  struct Case {
    const char* sdl_name;
    bool ctrl;
    std::vector<uint8_t> dos;
  };
  const Case cases[] = {
      {"Return", false, {13}},    {"Escape", false, {27}},    {"Tab", false, {9}},
      {"Backspace", false, {8}},  {"Up", false, {0, 72}},     {"Down", false, {0, 80}},
      {"Left", false, {0, 75}},   {"Right", false, {0, 77}},  {"Home", false, {0, 71}},
      {"End", false, {0, 79}},    {"PageUp", false, {0, 73}}, {"PageDown", false, {0, 81}},
      {"Insert", false, {0, 82}}, {"Delete", false, {0, 83}}, {"Left", true, {0, 115}},
      {"Right", true, {0, 116}},  {"F1", false, {0, 59}},     {"F2", false, {0, 60}},
      {"F3", false, {0, 61}},     {"F4", false, {0, 62}},     {"F5", false, {0, 63}},
      {"F6", false, {0, 64}},     {"F7", false, {0, 65}},     {"F8", false, {0, 66}},
      {"F9", false, {0, 67}},     {"F10", false, {0, 68}},    {"F11", false, {0, 133}},
      {"F12", false, {0, 134}},
  };
  for (const Case& c : cases) {
    window_->InjectKey(c.sdl_name, c.ctrl);
    EXPECT_EQ(Keys(), c.dos) << (c.ctrl ? "Ctrl-" : "") << c.sdl_name;
  }
  window_->InjectText(" ");
  EXPECT_EQ(Keys(), std::vector<uint8_t>{32});
  window_->Close();
}

TEST_F(SdlWindow, AKeyWaitShowsTheWindowAndReadsItsKeys) {
  ASSERT_EQ(OpenWindow(0), kGraphicsOk) << window_->ErrorMessage(kGraphicsNotDetected);
  window_->SetColor(15);
  window_->OutTextXY(8, 8, "Hello");
  window_->InjectKey("Return", false);
  // A blocking read: the window source is asked in turn with the (empty) key script.
  EXPECT_EQ(platform_->keyboard.ReadKey(), key::kEnter);
  const std::vector<uint32_t> shown = window_->ReadWindow();
  ASSERT_EQ(shown.size(), 320u * 200u);
  EXPECT_EQ(shown[9 * 320 + 9], 0xFFFFFFu);  // the top of the "H": rows of ##...##.
  window_->Close();
  EXPECT_FALSE(platform_->keyboard.KeyPressed());  // the window's source is gone
}

TEST(SdlNoDisplay, OpenFailsWithAClearMessage) {
  const char* saved = std::getenv("DISPLAY");
  const std::string display = saved ? saved : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  HeadlessOptions options;
  options.video = "sdl";
  auto p = Platform::Headless(options);
  Graphics& g = p->graphics();
  const int code = g.Open(0);
  if (code == kGraphicsOk) {
    g.Close();
    GTEST_SKIP() << "the Linux console display (KMSDRM) works here";
  }
  EXPECT_EQ(code, kGraphicsNotDetected);
  EXPECT_NE(g.ErrorMessage(code).find("DISPLAY and WAYLAND_DISPLAY are not set"),
            std::string::npos);
  EXPECT_FALSE(g.is_open());
  EXPECT_EQ(g.ErrorMessage(code).rfind("no display for the graphics window", 0), 0u)
      << g.ErrorMessage(code);
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace platform
