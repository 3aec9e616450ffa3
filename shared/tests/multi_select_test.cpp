/*
 * Checks MultiSelect, the list in which satellites are marked one by one or inverted together, and
 * ClearSelected. A test fills a Catalogue, hands its list to MultiSelect together with a Rig's
 * scripted keys, and afterwards reads the flags from the same Catalogue, since the list works
 * directly on its arrays. Flags are written as strings of '*' and '.', with set 1 first. The
 * screen recorded at the key waits shows the layout and the scrolling, and the flags show what the
 * keys changed.
 */
#include "shared/multi_select.hpp"

#include <gtest/gtest.h>

#include "shared/tests/screen_test_support.hpp"

namespace shared {
namespace {

using testing::kBlueRow;
using testing::kNormal;
using testing::kWhiteFrame;
using testing::Rig;

// The tracker's catalogue arrays, 1-based.
struct Catalogue {
  std::array<bool, kMaxListSets + 1> selected{};
  std::array<std::string, kMaxListSets + 1> line1, name;
  // Declared last because its initialiser uses the arrays above, and members are initialised in
  // the order of their declaration.
  SelectionList list{selected, line1, name};

  explicit Catalogue(int count) {
    for (int i = 1; i <= count; ++i) {
      const auto k = static_cast<size_t>(i);
      // Set i gets the number 10000 + i, five digits that fill columns 3-7 of the line. The
      // scrolling test recognises a set on the screen by this number.
      line1[k] = "1 " + std::to_string(10000 + i) +
                 "U 98067A   92257.50000000  .00000000  00000-0  00000-0 0    67";
      name[k] = "SAT " + std::to_string(i);
    }
  }
  std::string Flags(int count) const {
    std::string out;
    for (int i = 1; i <= count; ++i) out.push_back(selected[static_cast<size_t>(i)] ? '*' : '.');
    return out;
  }
  // May set flags beyond the count given to the constructor, which a test uses to show that sets
  // past the end of the list are left alone.
  void SetFlags(const std::string& flags) {
    for (size_t i = 0; i < flags.size(); ++i) selected[i + 1] = flags[i] == '*';
  }
};

// The tracker's placement: column 42, row 14, 34 wide, 8 rows; the inside is columns 44-77.
TEST(MultiSelect, RowLayoutAndHighlight) {
  Rig r("<Enter>");
  Catalogue cat(3);
  cat.line1[1] = "1 25544U 98067A   24060.51782528  .00016717  00000-0  30571-3 0  9993";
  cat.name[1] = "ISS (ZARYA)";
  // The mark, the number and the gaps around them take 12 of the 34 columns, counting the blank at
  // the end, which leaves 22 for the name. This one is therefore cut after TWE.
  cat.name[2] = "A NAME LONGER THAN TWENTY-TWO CHARACTERS";
  cat.selected[3] = true;
  MultiSelect(r.screen, cat.list, "Select Satellites", 42, 14, 34, 8, 3);

  const auto& g = r.waits.at(0);
  EXPECT_EQ(Rig::Text(g, 43, 14, 19), "\xBESelect Satellites\xD5");
  EXPECT_EQ(g[13][41].attribute, kWhiteFrame);
  EXPECT_EQ(Rig::Text(g, 44, 15, 34), "[ ] 25544  ISS (ZARYA)" + std::string(12, ' '));
  // The bar covers the full inside width, blanks after the name included, and stops short of the
  // columns beside the frame.
  for (int column = 44; column <= 77; ++column) EXPECT_EQ(g[14][column - 1].attribute, kBlueRow);
  EXPECT_EQ(g[14][42].attribute, kNormal);  // the blank column beside the bar
  EXPECT_EQ(g[14][77].attribute, kNormal);
  EXPECT_EQ(Rig::Text(g, 44, 16, 34), "[ ] 10002  A NAME LONGER THAN TWE ");
  EXPECT_EQ(g[15][43].attribute, kNormal);
  EXPECT_EQ(Rig::Text(g, 44, 17, 15), "[*] 10003  SAT ");
  // Eight rows are allowed, but the frame closes after three: 14 + 3 + 1 = 18.
  EXPECT_EQ(Rig::Text(g, 42, 18, 2), "\xC8\xCD");  // three rows for three sets

  EXPECT_EQ(r.Attr(42, 14), kNormal);  // closed: the frame again in light grey
  EXPECT_EQ(r.Window(), (std::vector<int>{1, 1, 80, 25}));
  EXPECT_EQ(r.p->sound.elapsed_ms(), 500u);
}

struct KeyCase {
  const char* name;
  int count;
  const char* keys;
  // Can be longer than count; the extra flags belong to sets outside the list.
  const char* before;  // flags of sets 1..n, '*' selected
  const char* after;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class MultiSelectKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MultiSelectKeys, ChangeTheFlags) {
  const KeyCase& k = GetParam();
  Rig r(k.keys);
  Catalogue cat(k.count);
  cat.SetFlags(k.before);
  MultiSelect(r.screen, cat.list, "Select Satellites", 42, 14, 34, 8, k.count);
  // As many flags are compared as after has characters, so sets beyond count are checked where a
  // case names them.
  EXPECT_EQ(cat.Flags(static_cast<int>(std::string(k.after).size())), k.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiSelectKeys,
    ::testing::Values(
        KeyCase{"SpaceTogglesAndMovesOn", 4, "<Space> <Space> <Space> <Enter>", "..*.", "**.."},
        KeyCase{"SpaceOnTheLastSetStaysOnIt", 3, "<Down> <Down> <Space> <Space> <Space> <Enter>",
                "...", "..*"},
        KeyCase{"AInvertsSets1ToCountOnly", 3, "a <Enter>", ".*.*", "*.**"},
        KeyCase{"AInUpperCaseToo", 3, "A A A <Enter>", "*..", ".**"},
        KeyCase{"UpStopsAtTheFirstSet", 3, "<Up> <Up> <Space> <Enter>", "...", "*.."},
        KeyCase{"DownStopsAtTheLastSet", 3, "<Down> <Down> <Down> <Down> <Space> <Enter>", "...",
                "..*"},
        KeyCase{"PgDnAndPgUpStopAtTheEnds", 20,
                "<PgDn> <PgDn> <PgDn> <Space> <PgUp> <PgUp> <PgUp> <Space> <Enter>",
                "....................", "*..................*"},
        KeyCase{"LettersOfTheScanCodesDoNothing", 3, "H P I Q <Space> <Enter>", "...", "*.."},
        KeyCase{"EnterAloneChangesNothing", 3, "<Enter>", "*.*", "*.*"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PageCase {
  const char* name;
  int count, rows;
  const char* keys;
  // The first shown set and the current one, starting with the opening state and ending with the
  // wait for Enter.
  std::vector<std::pair<int, int>> first_and_current;  // at each wait
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class MultiSelectScrolling : public ::testing::TestWithParam<PageCase> {};

TEST_P(MultiSelectScrolling, CurrentSetStaysInView) {
  const PageCase& k = GetParam();
  Rig r(k.keys);
  Catalogue cat(k.count);
  MultiSelect(r.screen, cat.list, "Select Satellites", 42, 1, 34, k.rows, k.count);
  ASSERT_EQ(r.waits.size(), k.first_and_current.size());
  for (size_t w = 0; w < r.waits.size(); ++w) {
    const auto [first, current] = k.first_and_current[w];
    // Goes through the full number of rows, so a case needs at least as many sets as rows.
    for (int row = 1; row <= k.rows; ++row) {
      SCOPED_TRACE("wait " + std::to_string(w) + ", row " + std::to_string(row));
      const int set = first + row - 1;
      EXPECT_EQ(Rig::Text(r.waits[w], 48, 1 + row, 5), std::to_string(10000 + set));
      // The top border is in row 1, so list row n has grid index n. Index 43 is column 44, where
      // the bar begins.
      EXPECT_EQ(r.waits[w][row][43].attribute, set == current ? kBlueRow : kNormal);
    }
  }
}

// A page key moves the current set by the number of rows, and the range follows just far enough to
// show it. From set 1 of 20 with 8 rows, PgDn goes to 9 and shows 2-9, with the set at the bottom;
// the third PgDn stops at 20 and shows 13-20. PgUp then goes to 12, which becomes the top row.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiSelectScrolling,
    ::testing::Values(PageCase{"Pages",
                               20,
                               8,
                               "<PgDn> <PgDn> <PgDn> <PgUp> <PgUp> <PgUp> <Enter>",
                               {{1, 1}, {2, 9}, {10, 17}, {13, 20}, {12, 12}, {4, 4}, {1, 1}}},
                      PageCase{"SpaceScrollsDown",
                               10,
                               3,
                               "<Space> <Space> <Space> <Space> <Up> <Up> <Up> <Enter>",
                               {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}, {3, 4}, {3, 3}, {2, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve columns are what the mark and number need, so nothing is left for a name. The asked width
// of 5 would have put the right border in column 18.
TEST(MultiSelect, WidthBelow12ActsAs12AndShowsNoName) {
  Rig r("<Enter>");
  Catalogue cat(2);
  MultiSelect(r.screen, cat.list, "Sats", 10, 5, 5, 8, 2);
  EXPECT_EQ(Rig::Text(r.waits[0], 12, 6, 12), "[ ] 10001   ");
  EXPECT_EQ(r.Code(25, 5), 0xBB);  // x + 12 + 3
  EXPECT_EQ(r.Code(25, 8), 0xBC);  // two rows
}

// With no sets there is no current one, so neither Space nor a may touch a flag. Flag 1 starts set
// and flag 0 clear, so a change to either would show.
TEST(MultiSelect, EmptyListShowsAnEmptyFrameAndChangesNothing) {
  Rig r("<Space> a <Down> <PgDn> <Enter>");
  Catalogue cat(0);
  cat.selected[1] = true;
  MultiSelect(r.screen, cat.list, "Sats", 10, 5, 20, 8, 0);
  EXPECT_TRUE(cat.selected[1]);
  EXPECT_FALSE(cat.selected[0]);
  EXPECT_EQ(r.Code(10, 7), 0xC8);  // one empty row
  EXPECT_EQ(Rig::Text(r.waits[0], 12, 6, 20), std::string(20, ' '));
}

// Starts at 1 because element 0 belongs to no set.
TEST(ClearSelected, ClearsAll250) {
  Catalogue cat(0);
  cat.selected.fill(true);
  ClearSelected(cat.selected);
  for (int i = 1; i <= kMaxListSets; ++i) EXPECT_FALSE(cat.selected[static_cast<size_t>(i)]);
}

// Esc ends the list with false where the caller says so, the flags as the user left them.
TEST(MultiSelect, EscGoesBackOnlyWhenAsked) {
  Catalogue c(3);
  Rig back("<Space> <Esc>");
  EXPECT_FALSE(
      MultiSelect(back.screen, c.list, "Select Satellites", 42, 14, 34, 8, 3, EscKey::kGoesBack));
  EXPECT_EQ(c.Flags(3), "*..");
  EXPECT_EQ(back.p->sound.elapsed_ms(), 0u);
  Rig ignored("<Esc> <Space> <Enter>");
  // The same Catalogue goes on with set 1 still marked. Esc is ignored, Space clears the mark, and
  // Enter ends the list with true.
  EXPECT_TRUE(MultiSelect(ignored.screen, c.list, "Select Satellites", 42, 14, 34, 8, 3));
  EXPECT_EQ(c.Flags(3), "...");
}

}  // namespace
}  // namespace shared
