/*
 * Turns a PNG picture of APT lines into an image file that holds one channel with a header in its
 * first bytes. Run settles channel, catalogue number, start time and direction from the options
 * and the input's file name before it reads the picture, so a bad request is refused early. The
 * lines are then put the right way round, the header is built, an element set may supply the
 * direction, and the resampled rows are written in one go. Helpers refuse by throwing
 * platform::ProgramExit, which Run turns into a message and an exit code. Notes and warnings go to
 * the error stream and leave the exit code at 0.
 */
#include "tools/aptimport/aptimport.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "platform/command_line.hpp"
#include "platform/files.hpp"
#include "platform/replace_file.hpp"
#include "tools/aptimport/arguments.hpp"
#include "tools/aptimport/failure.hpp"
#include "tools/aptimport/file_name_hints.hpp"
#include "tools/aptimport/header.hpp"
#include "tools/aptimport/pass_direction.hpp"
#include "tools/aptimport/resample.hpp"
#include "tools/aptimport/sync_check.hpp"

namespace aptimport {
namespace {

constexpr const char* kProgram = "aptimport";
// Sets further than this from the picture's time may put the satellite on the wrong side of its
// orbit.
constexpr double kFarSet_days = 14;

// The cast matters because std::toupper is undefined for a negative char, which a non-ASCII byte
// in a name or option can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// What the run has settled before it reads the picture.
struct Plan {
  Channel channel = Channel::kA;
  std::string catalogue;  // five characters
  StartTime start;
  // Stays kUnknown without --direction; an element set may then fill in the header's direction,
  // but this field keeps what the user gave.
  Pass direction = Pass::kUnknown;
};

// The output name must end in A or B even when --channel is given, and --channel then decides:
// PASS.RSB with --channel a takes channel A. Without it the last letter chooses, in either case.
Channel ChannelOf(const Request& r) {
  // back() on an empty string is undefined; the 0 stands in for it and falls into the refusal
  // below.
  const char last = r.out.empty() ? 0 : Upper(r.out.back());
  if (last != 'A' && last != 'B') {
    RefuseInput("the output name \"" + r.out +
                "\" must end in A or B (.RSA, .RSB): the viewer opens no other image file");
  }
  if (!r.channel) return last == 'A' ? Channel::kA : Channel::kB;
  const std::string& c = *r.channel;
  if (c.size() != 1 || (Upper(c[0]) != 'A' && Upper(c[0]) != 'B')) {
    RefuseInput("unknown channel \"" + c + "\": --channel takes A or B");
  }
  return Upper(c[0]) == 'A' ? Channel::kA : Channel::kB;
}

// Nothing follows the last refusal, so this relies on RefuseInput never returning.
Pass DirectionOf(const Request& r) {
  if (!r.direction) return Pass::kUnknown;
  const std::string& d = *r.direction;
  if (d.size() == 1 && Upper(d[0]) == 'A') return Pass::kAscending;
  if (d.size() == 1 && Upper(d[0]) == 'D') return Pass::kDescending;
  RefuseInput("unknown pass direction \"" + d +
              "\": --direction takes A (ascending) or D (descending)");
}

// An explicit --sat wins over the file name, and a bad one is refused rather than replaced by the
// hint. A satellite taken from the name is reported, since the user did not state it.
std::string CatalogueOf(const Request& r, const NameHints& hints, std::ostream& err) {
  if (r.sat) {
    const std::optional<std::string> text = CatalogueText(*r.sat);
    if (!text) {
      RefuseInput("--sat \"" + *r.sat +
                  "\" is not a catalogue number (1 to 339999, or five characters such as 33591 "
                  "or A0001)");
    }
    return *text;
  }
  if (hints.satellite) {
    err << kProgram << ": satellite " << hints.satellite->catalogue << " (" << hints.satellite->name
        << ") from the frequency \"" << hints.frequency_part << "\" in the file name\n";
    return hints.satellite->catalogue;
  }
  std::string why = "the file name carries no APT downlink frequency";
  if (!hints.other_frequencies.empty()) {
    why = "the frequencies in the file name (";
    for (size_t i = 0; i < hints.other_frequencies.size(); ++i) {
      why += (i ? ", " : "") + hints.other_frequencies[i];
    }
    why += ") do not name one APT satellite";
  }
  RefuseUsage("--sat NUMBER is needed: " + why);
}

// --start wins over the file name's time. Only the time from the name has its year range checked
// here; the option's text is left to ParseStartTime.
StartTime StartOf(const Request& r, const NameHints& hints, std::ostream& err) {
  if (r.start) return ParseStartTime(*r.start);
  if (hints.start) {
    CheckYearRange(*hints.start, "the time \"" + hints.start_part + "\" in the file name");
    err << kProgram << ": start " << StartTimeText(*hints.start) << " UT from \""
        << hints.start_part << "\" in the file name (the recording's start: check it is UT)\n";
    return *hints.start;
  }
  RefuseUsage(
      "--start YYYY-MM-DDTHH:MM:SS is needed: the file name carries no recording time "
      "(..._YYYYMMDD_HHMMSS_...)");
}

Plan MakePlan(const Request& r, std::ostream& err) {
  Plan plan;
  plan.channel = ChannelOf(r);
  plan.direction = DirectionOf(r);
  // The hints come from the input picture's name, while the channel comes from the output's.
  const NameHints hints = HintsFromFileName(r.image);
  plan.catalogue = CatalogueOf(r, hints, err);
  plan.start = StartOf(r, hints, err);
  return plan;
}

// Checks width and height from the PNG's size alone, so that a picture of the wrong shape is
// refused before its pixels are read. Callers can count on 1 to kMaxLines lines.
AptLines ReadAptLines(const std::string& path) {
  const PngSize size = ReadPngSize(path, path);
  if (size.width != kLineWords && size.width != kHalfLineWords) {
    RefuseInput(path + " is " + std::to_string(size.width) +
                " pixels wide; an APT picture has 2080 pixels a row (one APT line: sync, space, "
                "909 pixels and telemetry of each channel) or 1040 in the half-width form");
  }
  if (size.height == 0) RefuseInput(path + " holds no lines (the picture is 0 rows high)");
  if (size.height > kMaxLines) {
    RefuseInput(path + " holds " + std::to_string(size.height) + " lines; the viewer reaches " +
                std::to_string(kMaxLines) + " at most: cut the picture to the pass");
  }
  return ToAptLines(ReadGreyPng(path, path));
}

// Only a turned picture is changed. Shifted or missing sync brings a warning and leaves the lines
// as they are, so the import still goes on.
void LineUp(AptLines& lines, std::ostream& err) {
  const SyncFinding sync = FindSync(lines);
  switch (sync.alignment) {
    case Alignment::kAligned: return;
    case Alignment::kTurned:
      TurnAround(lines);
      err << kProgram
          << ": the picture is turned by 180 degrees (sync A at the end of the rows); turned "
             "back, so that line 0 is the first line received\n";
      return;
    case Alignment::kShifted:
      err << kProgram << ": warning: sync A " << (sync.mirrored ? "(mirrored) " : "")
          << "lies at word " << sync.word
          << " of the rows, not at their start: the decoder did not line the picture up, and "
             "its columns (and the registration) will be off\n";
      return;
    case Alignment::kNoSync:
      err << kProgram
          << ": warning: no sync A pulses at the start of the rows; if the decoder did not "
             "line the picture up with the sync, its columns (and the registration) will be "
             "off\n";
      return;
  }
}

// A direction given by the user is returned even if the set contradicts it; the set then only
// serves for a warning. With kUnknown the set decides, and its epoch and distance are reported so
// that the user can judge it.
Pass DirectionFromElements(const Request& r, const apttess3::ImageHeader& header, int lines,
                           Pass given, std::ostream& err) {
  const PassFromSet found = PassFromElements(*r.elements, header, lines);
  const char* word = found.pass == Pass::kAscending ? "ascending" : "descending";
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.1f", std::fabs(found.distance_days));
  char epoch[32];
  // Fourteen characters with leading zeros: five digits, the point and eight decimals, so 5001.5
  // prints as 05001.50000000.
  std::snprintf(epoch, sizeof epoch, "%014.8f", found.epoch);
  if (given != Pass::kUnknown) {
    if (given != found.pass) {
      err << kProgram << ": warning: the set of epoch " << epoch << " in " << *r.elements
          << " makes the pass " << word << "; --direction " << static_cast<char>(given)
          << " is kept\n";
    }
    return given;
  }
  // The printed distance has lost its sign, so the word carries it: -3.2 reads "3.2 days before",
  // meaning the set is older than the picture.
  err << kProgram << ": pass " << static_cast<char>(found.pass) << " (" << word
      << ") from the set of epoch " << epoch << " in " << *r.elements << ", " << distance
      << " days " << (found.distance_days < 0 ? "before" : "after") << " the picture\n";
  // Compares the unrounded distance: 14.04 days prints as 14.0 and still warns, exactly 14 does
  // not.
  if (std::fabs(found.distance_days) > kFarSet_days) {
    err << kProgram
        << ": warning: that set is far from the picture's time; the direction may be "
           "wrong\n";
  }
  if (found.turns_in_picture) {
    err << kProgram
        << ": warning: the ground track turns within the picture (its northernmost "
           "or southernmost point lies in it); the direction is that of its middle\n";
  }
  return found.pass;
}

std::vector<uint8_t> MakeImageFile(const AptLines& lines, Channel channel,
                                   const apttess3::ImageHeader& header) {
  // One row of kFileColumns bytes for each line and no extra room for the header. The cast makes
  // the product size_t rather than int.
  std::vector<uint8_t> file(static_cast<size_t>(lines.count) * kFileColumns);
  for (int i = 0; i < lines.count; ++i) {
    ResampleLine(lines.Line(i), channel, &file[static_cast<size_t>(i) * kFileColumns]);
  }
  PutHeader(header, file.data());
  return file;
}

}  // namespace

// A failed write becomes the same kind of refusal as bad input, so Run reports it with the path
// and the system's reason instead of letting IoError escape.
void WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  try {
    platform::ReplaceFileContents(
        path, path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        {.durable = true});
  } catch (const platform::IoError& e) {
    RefuseInput("cannot write " + path + ": " + std::strerror(e.host_error()));
  }
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string help = HelpText();
  const platform::CommandLine cl{kProgram, help, true};
  // A code here means that the arguments were fully dealt with, as with --help, and no request is
  // parsed.
  if (const auto code = cl.Handle(args, out, err)) return *code;
  try {
    const ParsedArguments parsed = ParseArguments(args);
    if (!parsed.unknown.empty()) return cl.Refuse(parsed.unknown, err);
    const Request& r = parsed.request;
    const Plan plan = MakePlan(r, err);
    // Only the part after the last slash is matched. Without a slash find_last_of gives npos, and
    // npos + 1 wraps to 0, which keeps the whole name. PASS.A passes the channel check but gets
    // this note.
    if (!platform::WildcardMatch("*.RS*", r.out.substr(r.out.find_last_of('/') + 1))) {
      err << kProgram
          << ": note: the viewer lists only *.RS* files; name the file so to see it "
             "there\n";
    }

    AptLines lines = ReadAptLines(r.image);
    // Must come before MakeImageFile, or a turned picture would be written upside down.
    LineUp(lines, err);
    // Built before the element set is consulted, because DirectionFromElements takes the header as
    // input; only its pass byte is replaced afterwards.
    apttess3::ImageHeader header = MakeHeader(plan.start, plan.catalogue, plan.direction);
    if (r.elements) {
      header.pass =
          static_cast<uint8_t>(DirectionFromElements(r, header, lines.count, plan.direction, err));
    }
    WriteFileWhole(r.out, MakeImageFile(lines, plan.channel, header));

    // Read back from the header, not from the plan, so that a direction found from the elements
    // shows in the summary.
    const Pass pass = static_cast<Pass>(header.pass);
    out << kProgram << ": wrote " << r.out << " (" << lines.count << " lines, channel "
        << (plan.channel == Channel::kA ? 'A' : 'B') << ", satellite " << plan.catalogue << ", "
        << StartTimeText(plan.start) << " UT, "
        << (pass == Pass::kAscending    ? "ascending pass"
            : pass == Pass::kDescending ? "descending pass"
                                        : "pass direction not known")
        << ")\n";
    return 0;
  } catch (const platform::ProgramExit& e) {
    err << kProgram << ": " << e.message() << "\n";
    // The hint is for wrong usage, such as a missing --sat or --start; refused input gets the
    // message alone.
    if (e.code() == kExitUsage) err << "Try '" << kProgram << " --help' for more information.\n";
    return e.code();
  }
}

}  // namespace aptimport
