/*
 * Runs one update from start to end, with a single Updater carrying the state from step to step.
 * The configuration is read first because the file search takes its data directory from it. A
 * ProgramExit thrown by a step skips the steps after it and supplies the exit code.
 */
#include "elemsync/elemsync.hpp"

#include "elemsync/archive.hpp"
#include "elemsync/file_list.hpp"
#include "elemsync/title.hpp"
#include "elemsync/updater.hpp"

namespace elemsync {
namespace {

constexpr int kFixedTextRow = 24;

void ShowProcessingComplete(Updater& u) {
  platform::Console& c = u.console();
  c.FullScreenWindow();
  c.GotoXY(1, kFixedTextRow);
  c.ClrEol();
  shared::NormalColours(u.screen);
  shared::ProcessingComplete(u.screen);
  shared::CursorBlock(u.screen);
}

// Before a run-time error is reported: the message goes to row 24, in the normal colours.
void PrepareErrorScreen(Updater& u) {
  platform::Console& c = u.console();
  c.FullScreenWindow();
  shared::NormalColours(u.screen);
  c.GotoXY(1, kFixedTextRow);
  c.ClrEol();
  shared::CursorBlock(u.screen);
}

}  // namespace

int Run(platform::Platform& platform) {
  // Declared outside the try block so that the handler can still reach its screen.
  Updater u(platform);
  try {
    ShowTitleAndReadConfig(u);
    u.today_jd = TodayJulian(platform.clock);
    FileList list = SelectFiles(u);
    UpdateSelectedFiles(u, list);
    UpdateArchives(u);
    ShowProcessingComplete(u);
    return 0;
  } catch (const platform::ProgramExit& e) {
    if (e.on_screen() && !e.message().empty()) PrepareErrorScreen(u);
    return platform.Exit(e);
  }
}

}  // namespace elemsync
