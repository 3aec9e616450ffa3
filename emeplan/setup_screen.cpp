// The set-up screen: every setting with its function key, and the dialogs behind the keys.
// A value typed into a dialog is mended (or refused) as soon as it is in, before any function key
// pressed meanwhile acts, so a dialog cut short by another key's redraw leaves no beamwidth, step,
// frequency or date it would not have accepted. (The moonrise position is checked as a pair after
// its name, as it always was; cut short, it can stay out of range, which harms no computation.)
#include <algorithm>
#include <optional>
#include <string>

#include "emeplan/basic_format.hpp"
#include "emeplan/help.hpp"
#include "emeplan/maidenhead.hpp"
#include "emeplan/moon_dat.hpp"
#include "emeplan/picker.hpp"
#include "emeplan/planner.hpp"
#include "platform/keys.hpp"

namespace emeplan {
namespace {

// The dialogs share this one row, so text left by an earlier prompt has to be blanked or
// overwritten before the next one is read. The PRESS ENTER line stands here too.
constexpr int kDialogRow = 16;
// The three flags share this row without touching: GALACTIC PLANE in columns 37 to 50, PRINT ON in
// 60 to 67, SUN ON in 74 to 79. That lets each be blanked on its own.
constexpr int kFlagRow = 24;
constexpr int kKeyRow = 25;
constexpr int kNoteRow = 19;
constexpr int kYellow = 14;
constexpr int kF11Code = 133, kF12Code = 134;  // also typed as Alt+133 / Alt+134

constexpr const char* kWelcome[] = {
    "            Welcome to the AZEL sun and moon locating program.",
    "         Input lat's and lon's in decimal format.  Use <F7> for a",
    "         list of locations which can AUTOMATICALLY be input to the",
    "         program. All times are in GMT.  After entering data it can",
    "         be saved to the file MOON.DAT by pressing <F2> before <ENTER>",
    "         to confirm data.  All function keys shown below can be used.",
    "                           Press <F5> for HELP",
    "                                VER 3.07",
};

void Bright(Planner& p) { p.io.Colour(BasicIo::kBright); }

// Text in the normal colour, then a value in bright, as the screen pairs them.
void NormalThenBright(Planner& p, std::string_view normal, std::string_view bright) {
  // Printing goes on from wherever the cursor stands, and the colour is still bright on return, so
  // normal text afterwards needs io.Normal() first.
  p.io.Normal();
  p.io.Print(normal);
  Bright(p);
  p.io.Print(bright);
}

void DrawKeyLegend(Planner& p) {
  struct Legend {
    int column;
    const char* key;
    const char* word;
  };
  static constexpr Legend kLegend[] = {
      {1, "F1", "END"},   {7, "F2", "SAVE"},   {14, "F3", "ANT"},  {20, "F4", "PRN"},
      {26, "F5", "HELP"}, {33, "F6", "SUN"},   {39, "F7", "CITY"}, {46, "F8", "RISE"},
      {53, "F9", "FREQ"}, {60, "F10", "DATE"}, {68, "F11", "MIN"}, {75, "F12", "GAL"},
  };
  p.io.Normal();
  p.io.BlankAt(kKeyRow, 1, 74);
  // The word follows its key directly, and the columns leave one blank before the next entry: F1
  // and END fill 1 to 5, F2 starts at 7. A longer word means moving the columns after it. The last
  // entry ends at column 80.
  for (const Legend& l : kLegend) {
    p.io.Reverse();
    p.io.PrintAt(kKeyRow, l.column, l.key);
    p.io.Normal();
    p.io.Print(l.word);
  }
}

// Both callers pass eight characters for `enter`, so the line fills columns 19 to 56 either way.
void WritePressEnter(Planner& p, std::string_view enter) {
  p.io.Normal();
  p.io.PrintAt(kDialogRow, 19, "PRESS");
  p.io.Colour(BasicIo::kBlinkGreen);
  p.io.Print(enter);
  p.io.Normal();
  p.io.Print(" WHEN ALL DATA IS CORRECT");
}

// Leaves by exception because a key handler may be running inside another dialog's Dispatch; the
// throw drops that dialog too. Nothing in these functions catches it, so it passes out through
// ShowSetupScreen, and statements after a Redraw() call do not run.
[[noreturn]] void Redraw() { throw RedrawSetup{}; }

// ---- the dialogs ----

// A file that cannot be written is named on the screen; the settings then stay as they are,
// for the rest of the session.
void SaveAndReload(Planner& p) {
  // The home name is not cut when it is typed or picked, so it is brought to length here, before
  // it is written.
  if (p.settings.city_name.size() > kMaxCityName) p.settings.city_name.resize(kMaxCityName);
  const MoonDatSave save = SaveSettings(p.platform.files, p.settings);
  // The file is read back only after a successful save. The note is stored, not printed, because
  // the redraw clears the screen; DrawSetupScreen then shows it.
  p.setup_note = save.outcome == MoonDatSave::Outcome::kSaved
                     ? MoonDatNote(LoadSettings(p.platform.files, p.settings))
                     : MoonDatNote(save);
  Redraw();
}

// Every answer goes through the same three steps: mend, store, Dispatch. Dispatch may run another
// key's handler and never come back, so a value has to be mended and stored before it. Cut short
// after the first answer, the dialog leaves the new azimuth beamwidth beside the old elevation
// one.
void AskBeamwidths(Planner& p) {
  p.io.BlankAt(kDialogRow, 19, 51);
  float az = p.io.InputNumber(kDialogRow, 19, "ANT 3dB AZIMUTH BEAMWIDTH 35 DEG MAX");
  MendBeamwidth(az);
  p.settings.az_beamwidth_deg = az;
  p.events.Dispatch();
  // The row is not blanked between the two questions; the leading blanks bring this prompt to 39
  // characters, enough to cover the 36 of the first.
  float el = p.io.InputNumber(kDialogRow, 19, "        ANT 3dB EL BEAMWIDTH 35 DEG MAX");
  MendBeamwidth(el);
  p.settings.el_beamwidth_deg = el;
  p.events.Dispatch();
  Redraw();
}

// Unlike the dialogs that end in Redraw, this one returns to whatever was waiting when F4 was
// pressed, so it has to repair the screen itself.
void TogglePrinting(Planner& p) {
  if (p.state.print_on) {
    p.state.print_on = false;
    p.io.BlankAt(kFlagRow, 60, 8);
    return;
  }
  // The flag is set before the count is asked, so if another key cuts the question short, printing
  // stays on with the earlier number of days.
  p.state.print_on = true;
  Bright(p);
  p.io.PrintAt(kFlagRow, 60, "PRINT ON");
  p.io.Normal();
  p.io.BlankAt(kDialogRow, 19, 61);
  // Above a century of days the count is refused: a typing slip would print for ever.
  float days = p.io.InputNumber(kDialogRow, 19, "NUMBER OF DAYS TO PRINT", DaysToPrintAccepted);
  MendDaysToPrint(days);
  p.settings.days_to_print = days;
  p.events.Dispatch();
  // The question overwrote the PRESS ENTER line and no redraw follows, so the line is written
  // again.
  WritePressEnter(p, " 'ENTER'");
}

// Only the state and its own flag text change, so no redraw is needed and an unfinished dialog on
// the other row is left alone.
void ToggleSun(Planner& p) {
  p.state.sun_on = !p.state.sun_on;
  if (p.state.sun_on) {
    Bright(p);
    p.io.PrintAt(kFlagRow, 74, "SUN ON");
    p.io.Normal();
  } else {
    p.io.BlankAt(kFlagRow, 74, 6);
  }
}

void ToggleGalactic(Planner& p) {
  p.state.galactic_on = !p.state.galactic_on;
  if (p.state.galactic_on) {
    p.io.Colour(BasicIo::kLightMagenta);
    p.io.PrintAt(kFlagRow, 37, "GALACTIC PLANE");
    p.io.Normal();
  } else {
    p.io.BlankAt(kFlagRow, 37, 14);
  }
}

// A number asked again, after a beep, until `accept` takes it; only an accepted value is stored.
template <typename Accept>
float AskUntil(Planner& p, int blank_column, int blank_count, int column, const char* prompt,
               Accept accept) {
  // Dispatch also runs after a refused value, so a function key can still break out of the loop;
  // the caller's setting is untouched then, because nothing has been returned.
  for (;;) {
    p.io.BlankAt(kDialogRow, blank_column, blank_count);
    const float value = p.io.InputNumber(kDialogRow, column, prompt);
    if (accept(value)) return value;
    p.io.Beep();
    p.events.Dispatch();
  }
}

// The answer to a latitude prompt: a number, or a Maidenhead locator that gives the longitude too.
struct LatitudeAnswer {
  float latitude_deg = 0;
  std::optional<LocatorCentre> locator;
};

// Gives either a number or a locator. With a locator, latitude_deg stays 0 and must not be used,
// so callers test `locator` first. The range of a number is left to the caller.
LatitudeAnswer InputLatitude(Planner& p, int column, const char* prompt) {
  LatitudeAnswer answer;
  p.io.InputTaken(kDialogRow, column, prompt, [&](const std::string& text) {
    // The number is tried first. An empty answer reads as 0, so pressing ENTER alone means
    // latitude 0 and never reaches the locator. Text that neither parser takes is refused.
    if (const std::optional<float> number = ParseInputNumber(text)) {
      answer.latitude_deg = *number;
      return true;
    }
    answer.locator = ParseLocator(text);
    return answer.locator.has_value();
  });
  return answer;
}

// The limits themselves pass: 90 is accepted, 90.5 is not. A NaN would fail both comparisons and
// be refused.
bool LatitudeInRange(float v) { return v >= -90 && v <= 90; }
bool LongitudeInRange(float v) { return v >= -180 && v <= 180; }

void EnterHomeByHand(Planner& p) {
  auto& s = p.settings;
  LatitudeAnswer answer;
  for (;;) {
    p.io.BlankAt(kDialogRow, 10, 66);
    answer = InputLatitude(p, 19, "LATITUDE FOR YOUR LOCATION");
    // A locator skips the range check, since latitude_deg holds no answer then.
    if (answer.locator || LatitudeInRange(answer.latitude_deg)) break;
    p.io.Beep();
    p.events.Dispatch();
  }
  if (answer.locator) {
    s.home_latitude_deg = static_cast<float>(answer.locator->latitude_deg);
    s.home_west_longitude_deg = static_cast<float>(answer.locator->west_longitude_deg);
    p.events.Dispatch();
  } else {
    // The latitude is stored before the longitude is asked, so a key that cuts in here leaves the
    // new latitude with the old longitude and city name.
    s.home_latitude_deg = answer.latitude_deg;
    p.events.Dispatch();
    // The 29-character prompt covers columns 19 to 47 itself; blanking 11 columns from 47 clears
    // what an earlier answer left to its right.
    s.home_west_longitude_deg =
        AskUntil(p, 47, 11, 19, "  LONGITUDE FOR YOUR LOCATION", LongitudeInRange);
    p.events.Dispatch();
  }
  p.io.BlankAt(kDialogRow, 19, 51);
  s.city_name = p.io.InputText(kDialogRow, 30, "YOUR CITY");
  // Position 0, 0 overrides even a typed name. Two empty answers lead here, as each reads as 0.
  if (s.home_latitude_deg == 0 && s.home_west_longitude_deg == 0) {
    s.city_name = "ATLANTIC OCEAN";
  } else if (s.city_name.empty()) {
    s.city_name = "NOT NAMED";
  }
  p.events.Dispatch();
}

void AskHomeLocation(Planner& p) {
  const std::string answer =
      p.io.InputText(kDialogRow, 13, "CHOOSE LATITUDE AND LONGITUDE FROM TABLES (Y/N)");
  p.events.Dispatch();
  // Only N or n leads to typing; any other answer, an empty one included, opens the tables.
  if (answer == "N" || answer == "n") {
    EnterHomeByHand(p);
  } else {
    const PickedLocation pick = PickLocation(p);
    p.settings.home_latitude_deg = pick.latitude_deg;
    p.settings.home_west_longitude_deg = pick.west_longitude_deg;
    p.settings.city_name = pick.name;
    p.events.Dispatch();
  }
  Redraw();
}

// The position goes into the settings first and is checked there after the name, so one bad value
// means answering the whole set again: latitude 95 with longitude 10 beeps and starts over at the
// latitude.
void EnterRiseByHand(Planner& p) {
  auto& s = p.settings;
  for (;;) {
    p.io.BlankAt(kDialogRow, 13, 56);
    const LatitudeAnswer answer = InputLatitude(p, 17, "LATITUDE FOR MOONRISE LOCATION");
    if (answer.locator) {
      s.rise_latitude_deg = static_cast<float>(answer.locator->latitude_deg);
      s.rise_west_longitude_deg = static_cast<float>(answer.locator->west_longitude_deg);
    } else {
      s.rise_latitude_deg = answer.latitude_deg;
      p.events.Dispatch();
      s.rise_west_longitude_deg =
          p.io.InputNumber(kDialogRow, 17, "    LONGITUDE FOR MOONRISE LOCATION");
    }
    p.events.Dispatch();
    p.io.BlankAt(kDialogRow, 17, 63);
    s.rise_name = p.io.InputText(kDialogRow, 17, "     NAME OF LOCATION, 15 CHAR MAX");
    p.io.BlankAt(kDialogRow, 17, 60);
    if (s.rise_name.size() > kMaxRiseName) s.rise_name.resize(kMaxRiseName);
    // This comes after the cut to length, so the fixed name replaces whatever was typed; its 14
    // characters keep within the 15 the prompt promises.
    if (s.rise_latitude_deg == 0 && s.rise_west_longitude_deg == 0) s.rise_name = "ATLANTIC OCEAN";
    p.events.Dispatch();
    if (s.rise_latitude_deg >= -90 && s.rise_latitude_deg <= 90 &&
        s.rise_west_longitude_deg >= -180 && s.rise_west_longitude_deg <= 180)
      return;
    p.io.Beep();
  }
}

void AskRiseLocation(Planner& p) {
  const std::string answer =
      p.io.InputText(kDialogRow, 17, "CHOOSE MOONRISE INPUT FROM TABLES (Y/N)");
  p.events.Dispatch();
  if (answer == "N" || answer == "n") {
    EnterRiseByHand(p);
  } else {
    p.io.Cls();
    PickedLocation pick = PickLocation(p);
    // A picked name is cut here just as a typed one is in EnterRiseByHand, so both ways store at
    // most kMaxRiseName characters.
    if (pick.name.size() > kMaxRiseName) pick.name.resize(kMaxRiseName);
    p.settings.rise_latitude_deg = pick.latitude_deg;
    p.settings.rise_west_longitude_deg = pick.west_longitude_deg;
    p.settings.rise_name = pick.name;
    p.events.Dispatch();
  }
  Redraw();
}

void AskFrequency(Planner& p) {
  p.io.BlankAt(kDialogRow, 19, 52);
  float mhz = p.io.InputNumber(kDialogRow, 20, "FREQUENCY, MHz");
  // RateStep takes the logarithm of the frequency, so the typed value must not reach the settings
  // before it is mended.
  MendFrequency(mhz);
  p.settings.frequency_mhz = mhz;
  p.events.Dispatch();
  float db = p.io.InputNumber(kDialogRow, 20, "   NOISE FIGURE, dB");
  MendNoiseFigure(db);
  p.settings.noise_figure_db = db;
  p.events.Dispatch();
  Redraw();
}

// The date goes into p.state, not p.settings, so F2, which hands only the settings to
// SaveSettings, does not save it.
void AskDate(Planner& p) {
  p.io.PrintAt(kDialogRow, 19, "PRESS 'ENTER' FOR TODAY'S DATE OR ANY OTHER TO CHANGE");
  // Only ENTER takes the system date. Any other key just opens the questions and is used up by
  // that; it does not become the first digit of the day.
  if (p.io.WaitKey().IsChar(platform::key::kEnter)) {
    TakeSystemDate(p);
    Redraw();
  }
  auto& st = p.state;
  p.io.BlankAt(kDialogRow, 19, 56);
  float day = p.io.InputNumber(kDialogRow, 26, "NEW DAY");
  // A true result is answered with a beep, but the question is not repeated: the mended day is
  // stored and the dialog goes on.
  if (MendDay(day)) p.io.Beep();
  st.start_day = day;
  p.events.Dispatch();
  float month = p.io.InputNumber(kDialogRow, 25, "  NEW MONTH");
  if (MendMonth(month)) p.io.Beep();
  st.start_month = month;
  p.events.Dispatch();
  st.start_year = p.io.InputNumber(kDialogRow, 25, "      NEW YEAR");
  p.events.Dispatch();
  Redraw();
}

// F11 has no binding in BindSetupKeys; the loop in ShowSetupScreen calls this directly. It ends in
// Redraw and never returns there, so the tests after the call are not reached.
void AskStepMinutes(Planner& p) {
  p.io.BlankAt(kDialogRow, 19, 52);
  float minutes = p.io.InputNumber(kDialogRow, 19, "MINUTES BETWEEN CALCULATIONS, 1440 MAX");
  MendStepMinutes(minutes);
  p.settings.step_min = minutes;
  p.events.Dispatch();
  Redraw();
}

void ShowHelpAndRedraw(Planner& p) {
  ShowSetupHelp(p);
  Redraw();
}

// The handlers hold `p` by reference, so it must outlive the bindings. They can run from any
// Dispatch call, even inside another dialog.
void BindSetupKeys(Planner& p) {
  KeyEvents& e = p.events;
  e.Bind(1, [&p] { EndProgram(p); });
  e.Bind(2, [&p] { SaveAndReload(p); });
  e.Bind(3, [&p] { AskBeamwidths(p); });
  e.Bind(4, [&p] { TogglePrinting(p); });
  e.Bind(5, [&p] { ShowHelpAndRedraw(p); });
  e.Bind(6, [&p] { ToggleSun(p); });
  e.Bind(7, [&p] { AskHomeLocation(p); });
  e.Bind(8, [&p] { AskRiseLocation(p); });
  e.Bind(9, [&p] { AskFrequency(p); });
  e.Bind(10, [&p] { AskDate(p); });
}

void DrawSetupScreen(Planner& p) {
  const PlannerSettings& s = p.settings;
  const PlannerState& st = p.state;
  BasicIo& io = p.io;
  io.Normal();
  io.Cls();
  for (const char* line : kWelcome) io.PrintLine(line);
  io.PrintAt(10, 1, " LATITUDE  LONGITUDE  DAY  MONTH  YEAR  FREQ   NF   MIN   AZ 3dB  EL 3dB");

  io.Locate(23, 1);
  NormalThenBright(p, "DATA FOR ", s.city_name);
  NormalThenBright(p, "  -  MOONRISE FOR ", RiseNameShown(s.rise_name));
  NormalThenBright(p, ", LAT", FreeNumber(s.rise_latitude_deg));
  NormalThenBright(p, " LON", FreeNumber(s.rise_west_longitude_deg));

  // Each value in the room up to the next one's column, so that none is cut off by the next
  // (a latitude of -1.234567E-05 would otherwise read -1.234567E).
  Bright(p);
  // Each width is the distance to the next value's column: 2 to 12 gives 10, 22 to 28 gives 6.
  // Moving a column means changing the width before it as well. The last, 13, runs from column 68
  // to 80.
  io.PrintAt(11, 2, FreeNumberWithin(s.home_latitude_deg, 10));
  io.PrintAt(11, 12, FreeNumberWithin(s.home_west_longitude_deg, 10));
  io.PrintAt(11, 22, FreeNumberWithin(st.start_day, 6));
  io.PrintAt(11, 28, FreeNumberWithin(st.start_month, 6));
  io.PrintAt(11, 34, FreeNumberWithin(st.start_year, 6));
  io.PrintAt(11, 40, Using("#####", s.frequency_mhz));
  io.PrintAt(11, 47, Using("##.#", s.noise_figure_db));
  io.PrintAt(11, 52, FreeNumberWithin(s.step_min, 8));
  io.PrintAt(11, 60, FreeNumberWithin(s.az_beamwidth_deg, 8));
  io.PrintAt(11, 68, FreeNumberWithin(s.el_beamwidth_deg, 13));

  DrawKeyLegend(p);
  if (!p.setup_note.empty()) {
    // The size is made an int first, as an unsigned subtraction would wrap for a note wider than
    // the screen. On 80 columns a 40-character note starts at 21, and one of 90 at column 1.
    // Drawing does not clear the note, so it appears again at the next redraw.
    const int width = static_cast<int>(p.setup_note.size());
    p.io.Colour(kYellow);
    p.io.PrintAt(kNoteRow, std::max(1, (platform::kScreenColumns - width) / 2 + 1), p.setup_note);
    p.io.Normal();
  }
}

// Clearing the screen wipes the flags while the state keeps them, so they are put back after a
// redraw.
void DrawFlags(Planner& p) {
  Bright(p);
  if (p.state.print_on) p.io.PrintAt(kFlagRow, 60, "PRINT ON");
  if (p.state.sun_on) p.io.PrintAt(kFlagRow, 74, "SUN ON");
  if (p.state.galactic_on) p.io.PrintAt(kFlagRow, 37, "GALACTIC PLANE");
  p.io.Normal();
}

}  // namespace

// The keys are bound before SetOn enables them. The function returns only to start the report or
// the DX page; the dialogs that redraw leave it by exception.
SetupChoice ShowSetupScreen(Planner& p) {
  BindSetupKeys(p);
  DrawSetupScreen(p);
  p.events.SetOn({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
  DrawFlags(p);
  WritePressEnter(p, "  ENTER ");
  // Only F12 goes round again, because it changes nothing but its flag. F11 and S leave by the
  // redraw exception, D or d picks the DX page, and any other key, ENTER included, starts the
  // report.
  for (;;) {
    const Key key = p.io.WaitKey();
    // The last character picks F11 and F12 (their scan codes, or the characters 133 and 134);
    // the first one picks S.
    if (key.Last() == kF11Code) AskStepMinutes(p);
    if (key.Last() == kF12Code) {
      ToggleGalactic(p);
      continue;
    }
    if (key.First() == 'S' || key.First() == 's') SaveAndReload(p);
    p.io.Normal();
    if (key.IsChar('D') || key.IsChar('d')) return SetupChoice::kDxPage;
    return SetupChoice::kReport;
  }
}

}  // namespace emeplan
