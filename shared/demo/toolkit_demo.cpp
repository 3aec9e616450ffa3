// A short tour of the text-screen toolkit: the title screen and path configuration, a menu, the
// multi-select list over a few made-up element sets, the file picker over *.TLE and the spinner.
// Run it in a directory holding some .TLE files (and, if you like, ORBWATCH.HDR / ORBWATCH.CFG).
#include <array>
#include <string>

#include "platform/platform.hpp"
#include "shared/file_picker.hpp"
#include "shared/menu.hpp"
#include "shared/multi_select.hpp"
#include "shared/screen.hpp"
#include "shared/title_config.hpp"

namespace {

// A hex escape takes in every hex digit that follows, so \x19 needs another character after it: a
// blank here, a comma in the next hint.
constexpr const char* kSelectHint = "<\x18\x19 to select, ENTER when done>";
constexpr const char* kToggleHint = "<\x18\x19, SPACE to toggle (A toggle all), ENTER when done>";

// Parallel arrays indexed from 1: entry i of each belongs to the same set. Entry 0 stays unused,
// hence the extra element.
struct DemoSets {
  std::array<bool, shared::kMaxListSets + 1> selected{};
  std::array<std::string, shared::kMaxListSets + 1> line1, name;
  int count = 0;

  // count rises before the stores, so the first set lands at index 1; at most shared::kMaxListSets
  // calls fit.
  void Add(const char* number, const char* sat_name) {
    ++count;
    // With a five-character number, the number fills columns 3-7 and the epoch starts at column
    // 19, as the element-set layout requires.
    line1[static_cast<size_t>(count)] = std::string("1 ") + number + "U 00000A   24001.00000000";
    name[static_cast<size_t>(count)] = sat_name;
  }
};

void ShowBuiltInTitle(shared::Screen& s) {
  shared::OpenFramedWindow(s, 21, 1, 36, 3, platform::colour::kLightCyan, "orbkit");
  s.console().WriteLn("  Text-screen toolkit demonstration");
  s.console().WriteLn("  (put ORBWATCH.HDR here to see it");
  s.console().Write("   in place of this box)");
  s.console().FullScreenWindow();
}

// The label takes the colours in force on entry, so each call ends by restoring the normal ones
// for the next. Clearing the row first keeps remains of a longer text from showing after the
// value.
void ShowLine(shared::Screen& s, int row, const std::string& label, const std::string& value) {
  platform::Console& c = s.console();
  c.GotoXY(1, row);
  c.ClrEol();
  c.Write(label);
  shared::AlertColours(s);
  c.Write(value);
  shared::NormalColours(s);
}

int Run(platform::Platform& p) {
  shared::Screen s(p);
  try {
    shared::NormalColours(s);
    shared::PathConfig paths;
    shared::ShowHeaderAndReadConfig(s, "ORBWATCH", paths);
    if (!shared::FileExists(p.files, "ORBWATCH.HDR")) ShowBuiltInTitle(s);

    shared::HintLine(s, "Select output data type");
    shared::HintLineRight(s, kSelectHint);
    const shared::MenuItems types = {"Output Type", "ECI Position/Velocity",
                                     "Latitude/Longitude/Altitude", "Look Angles",
                                     "Right Ascension/Declination"};
    // Item 0 is the title, so the result can index types directly: 1 gives "ECI
    // Position/Velocity".
    const int type = shared::Menu(s, types, 4, 4, 7, 34, 4);

    DemoSets sets;
    sets.Add("25544", "ISS (ZARYA)");
    sets.Add("07530", "AO-07");
    sets.Add("24278", "FO-29");
    sets.Add("27607", "SO-50");
    sets.Add("33591", "NOAA 19");
    sets.Add("25338", "NOAA 15");
    sets.Add("28654", "NOAA 18");
    sets.Add("43017", "AO-91 (RADFXSAT)");
    sets.Add("40069", "METEOR-M 2");
    sets.Add("20580", "HST");
    // The choices are read back from sets.selected further down, not from list, so list has to
    // refer to these arrays.
    shared::SelectionList list{sets.selected, sets.line1, sets.name};
    shared::HintLine(s, "Satellites for output");
    shared::HintLineRight(s, kToggleHint);
    shared::MultiSelect(s, list, "Select Satellites", 42, 7, 34, 8, sets.count);
    shared::ClearFrameArea(s, 42, 7, 34, 8);

    shared::HintLine(s, "Select file of two-line element sets");
    shared::HintLineRight(s, kSelectHint);
    const std::string file = shared::PickFile(s, "Satellite File", paths.InputPrefix() + "*.TLE",
                                              "USER.TLE", 4, 14, 14, 5);
    shared::ClearFrameArea(s, 4, 14, 14, 5);

    std::string chosen;
    for (int i = 1; i <= sets.count; ++i) {
      if (sets.selected[static_cast<size_t>(i)]) chosen += sets.name[static_cast<size_t>(i)] + "  ";
    }
    ShowLine(s, 15, "Output type: ", types[static_cast<size_t>(type)]);
    // With all ten sets selected, the first seven names and their double blanks already make 61
    // characters, so the cut at 60 leaves out the last three names.
    ShowLine(s, 16, "Satellites:  ", chosen.empty() ? "(none)" : chosen.substr(0, 60));
    ShowLine(s, 17, "File:        ", paths.InputPrefix() + file);

    s.console().GotoXY(1, 19);
    s.console().Write("Run the spinner? ");
    shared::Beep3(s);
    if (shared::AskYesNo(s)) {
      shared::HintLine(s, "Working ");
      for (int step = 0; step < 400; ++step) {
        shared::Spinner(s);
        p.sound.Delay(5);
      }
    }
    shared::ClearHintLine(s);
    shared::ExitScreen(s);
    return 0;
  } catch (const platform::ProgramExit& e) {
    // A ProgramExit thrown during the tour skips the remaining steps, and p.Exit turns it into the
    // return value; other exceptions pass through.
    return p.Exit(e);
  }
}

}  // namespace

int main() { return platform::RunProgram("toolkit_demo", Run); }
