// Reading element-set files by their lines: the forms files come in (3-line, 2-line, "0 NAME",
// blank lines, trailing blanks, CR LF and LF), damage (a lost line, stray lines, a file cut in a
// line), any number of sets, and the real sample files, which read as sets of three lines always
// have.
#include "shared/element_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace shared {
namespace {

// The file's lines as a text reader gives them: split at LF, a last line end giving no line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Each set as "NAME@L1,L2" (its Name() and the numbers of its line 1 and line 2, 0 for missing).
std::vector<std::string> Described(const ElementFile& f) {
  std::vector<std::string> out;
  for (const FileSet& s : f.sets) {
    out.push_back(s.Name() + "@" + std::to_string(s.line1_number) + "," +
                  std::to_string(s.line2_number));
  }
  return out;
}

std::vector<std::string> Problems(const ElementFile& f) {
  std::vector<std::string> out;
  for (const FileProblem& p : f.problems) out.push_back(ProblemText(p));
  return out;
}

// ISS (ZARYA) and OSCAR 7 from the sample sets.
const std::string kIss1 = "1 25544U 98067A   26329.13827942  .00005490  00000+0  10559-3 0  9998";
const std::string kIss2 = "2 25544  51.6318 223.5847 0007441  62.8824 297.2922 15.49581740596707";
const std::string kAo1 = "1 07530U 74089B   26328.55633844 -.00000040  00000+0  41371-4 0  9996";
const std::string kAo2 = "2 07530 101.9864 343.4523 0012238 184.2864 327.4930 12.53700728380610";

TEST(ElementFile, FormsAndDamage) {
  const std::string iss = kIss1 + "\r\n" + kIss2 + "\r\n", ao = kAo1 + "\r\n" + kAo2 + "\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> sets, problems;
  };
  const Case cases[] = {
      {"3-line, CR LF", "ISS\r\n" + iss + "AO-7\r\n" + ao, {"ISS@2,3", "AO-7@5,6"}, {}},
      {"3-line, LF",
       "ISS\n" + kIss1 + "\n" + kIss2 + "\nAO-7\n" + kAo1 + "\n" + kAo2,
       {"ISS@2,3", "AO-7@5,6"},
       {}},
      {"2-line: the satellite number names the set", iss + ao, {"25544@1,2", "07530@3,4"}, {}},
      {"\"0 NAME\" name lines",
       "0 ISS (ZARYA)\r\n" + iss + "0 AO-7\r\n" + ao,
       {"ISS (ZARYA)@2,3", "AO-7@5,6"},
       {}},
      {"3-line and 2-line mixed", "ISS\r\n" + iss + ao, {"ISS@2,3", "07530@4,5"}, {}},
      {"blank lines between and at the end",
       "\r\nISS\r\n\r\n" + kIss1 + "\r\n  \t \r\n" + kIss2 + "\r\n\r\nAO-7\r\n" + ao + "\r\n \r\n",
       {"ISS@4,6", "AO-7@9,10"},
       {}},
      {"trailing blanks, blanks-only last line",
       "ISS   \r\n" + kIss1 + "   \r\n" + kIss2 + " \r\n   ",
       {"ISS   @2,3"},
       {}},
      {"a name line that starts with a digit", "1HOPSAT\r\n" + iss, {"1HOPSAT@2,3"}, {}},
      {"line 2 missing in the middle: the next sets still found",
       "ISS\r\n" + kIss1 + "\r\nAO-7\r\n" + ao + "ISS\r\n" + iss,
       {"ISS@2,0", "AO-7@4,5", "ISS@7,8"},
       {"line 2: line 2 missing (ISS)"}},
      {"line 1 missing in a 2-line file",
       iss + kAo2 + "\r\n" + iss,
       {"25544@1,2", "07530@0,3", "25544@4,5"},
       {"line 3: line 1 missing (07530)"}},
      {"a lost set's name line and a header",
       "Sets of 2026 Nov 25\r\nISS\r\n" + iss + "AO-7\r\n",
       {"ISS@3,4"},
       {"line 1: no part of an element set", "line 5: no part of an element set"}},
      {"cut inside the last line 1",
       "ISS\r\n" + iss + "AO-7\r\n1 07530U 74089B   26",
       {"ISS@2,3", "AO-7@5,0"},
       {"line 5: line 2 missing (AO-7)"}},
      {"\"1\" and \"2\" alone are text, \"1 \" and \"2 \" set lines",
       "1\r\n2\r\n1 \r\n2 \r\n",
       {"2@3,4"},
       {"line 1: no part of an element set"}},
      {"empty", "", {}, {}},
      {"blank lines only", "\r\n \r\n\t\r\n", {}, {}},
  };
  for (const Case& c : cases) {
    const ElementFile f = ReadElementFile(Lines(c.text));
    EXPECT_EQ(Described(f), c.sets) << c.what;
    EXPECT_EQ(Problems(f), c.problems) << c.what;
  }
}

TEST(ElementFile, KeepsTheLinesAsWritten) {
  const ElementFile f = ReadElementFile(Lines("0 ISS (ZARYA)    \r\n" + kIss1 + "\r\n" + kIss2 +
                                              "\r\n" + kAo1 + "xyz\r\n" + kAo2 + "\r\n"));
  ASSERT_EQ(f.sets.size(), 2u);
  EXPECT_EQ(f.sets[0].name_line, "0 ISS (ZARYA)    ");
  EXPECT_EQ(f.sets[0].Name(), "ISS (ZARYA)    ");
  EXPECT_EQ(f.sets[0].line1, kIss1);
  EXPECT_EQ(f.sets[0].line2, kIss2);
  EXPECT_EQ(f.sets[0].first_line_number(), 1);
  EXPECT_FALSE(f.sets[1].has_name_line());
  EXPECT_EQ(f.sets[1].line1, kAo1 + "xyz");  // cutting is the reader's caller's
  EXPECT_EQ(f.sets[1].first_line_number(), 4);
  EXPECT_EQ(f.complete_count(), 2);
}

TEST(ElementFile, AnyNumberOfSets) {
  std::string text;
  for (int k = 0; k < 300; ++k)
    text += "SAT " + std::to_string(k) + "\n" + kIss1 + "\n" + kIss2 + "\n";
  const ElementFile f = ReadElementFile(Lines(text));
  ASSERT_EQ(f.sets.size(), 300u);
  EXPECT_EQ(f.complete_count(), 300);
  EXPECT_EQ(f.sets[299].Name(), "SAT 299");
  EXPECT_EQ(f.sets[299].line2_number, 900);
}

// Files of random lines from every kind: each line that is not blank is used exactly once, as a
// name line, a line 1, a line 2 or a stray line; sets are in file order; every damaged set is a
// problem and every problem is a damaged set or a stray line.
TEST(ElementFile, EveryLineIsAccountedForOnce) {
  const std::vector<std::string> pool = {kIss1, kIss2, kAo1,   kAo2, "ISS (ZARYA)", "0 AO-7",
                                         "",    "  ",  "\t\r", "1",  "2 ",          "1HOPSAT"};
  std::mt19937 random(2026);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> lines(random() % 12);
    for (std::string& line : lines) line = pool[random() % pool.size()];
    const ElementFile f = ReadElementFile(lines);
    std::vector<int> uses(lines.size() + 1, 0);
    int last = 0, damaged = 0;
    for (const FileSet& set : f.sets) {
      ASSERT_GT(set.first_line_number(), last);
      for (int n : {set.name_line_number, set.line1_number, set.line2_number}) {
        if (n == 0) continue;
        ++uses[static_cast<size_t>(n)];
        last = n;
      }
      if (set.line1_number != 0) {
        EXPECT_EQ(lines[static_cast<size_t>(set.line1_number - 1)].substr(0, 2), "1 ");
      }
      if (set.line2_number != 0) {
        EXPECT_EQ(lines[static_cast<size_t>(set.line2_number - 1)].substr(0, 2), "2 ");
      }
      damaged += set.complete() ? 0 : 1;
    }
    int strays = 0;
    for (const FileProblem& p : f.problems) {
      if (p.kind == FileProblem::Kind::kStrayLine) {
        ++uses[static_cast<size_t>(p.line_number)];
        ++strays;
      }
    }
    EXPECT_EQ(static_cast<int>(f.problems.size()), damaged + strays);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(uses[i + 1], IsBlankLine(lines[i]) ? 0 : 1)
          << "line " << i + 1 << " of round " << round;
    }
  }
}

// The sample files are sets of three lines: read by their lines they give exactly the sets of
// reading them three lines at a time.
TEST(ElementFile, SampleFilesReadAsSetsOfThreeLines) {
  for (const char* name : {"amateur.tle", "weather.tle", "geo.tle", "misc.tle", "str3.tle"}) {
    std::ifstream in(std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/" + name,
                     std::ios::binary);
    const std::vector<std::string> lines =
        Lines(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_EQ(lines.size() % 3, 0u) << name;
    const ElementFile f = ReadElementFile(lines);
    ASSERT_EQ(f.sets.size(), lines.size() / 3) << name;
    EXPECT_TRUE(f.problems.empty()) << name;
    for (size_t i = 0; i < f.sets.size(); ++i) {
      auto plain = [](std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
      };
      EXPECT_EQ(f.sets[i].name_line, plain(lines[3 * i])) << name << " set " << i;
      EXPECT_EQ(f.sets[i].line1, plain(lines[3 * i + 1])) << name << " set " << i;
      EXPECT_EQ(f.sets[i].line2, plain(lines[3 * i + 2])) << name << " set " << i;
    }
  }
}

}  // namespace
}  // namespace shared
