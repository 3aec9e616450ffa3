/*
 * Drives Menu with scripted keys and checks the returned choice, the screen at the key waits and
 * the state left after closing. Choices are numbered from 1, and a Rig supplies the keys and
 * records the screen before they are read, so waits[n] shows the effect of the first n keys. The
 * cases cover how the shown range follows the current choice, where the menu opens in the two
 * screen editions, and what long texts do to the window. ShownRange::Opening, which works out the
 * opening range, is also tested by itself, without a screen.
 */
#include "shared/menu.hpp"

#include <gtest/gtest.h>

#include "shared/tests/screen_test_support.hpp"

namespace shared {
namespace {

using testing::kAlert;
using testing::kNormal;
using testing::kWhiteFrame;
using testing::Rig;

// Element 0 is the title and the choices follow from index 1, so a choice's number is also its
// index. The numbered texts let a test tell from the screen which choice stands in a row.
MenuItems Choices(int count) {
  MenuItems items;
  items[0] = "Pick";
  for (int i = 1; i <= count; ++i) items[static_cast<size_t>(i)] = "Choice " + std::to_string(i);
  return items;
}

TEST(Menu, TrackerOutputTypeMenu) {
  Rig r("<Down> <Down> <Enter>");
  const MenuItems items = {"Output Type", "ECI Position/Velocity", "Latitude/Longitude/Altitude",
                           "Look Angles", "Right Ascension/Declination"};
  EXPECT_EQ(Menu(r.screen, items, 4, 22, 1, 34, 4), 3);

  // An ASSERT, since the lines below index waits and must not run if there are fewer entries.
  ASSERT_EQ(r.waits.size(), 3u);
  const auto& first = r.waits[0];
  EXPECT_EQ(Rig::Text(first, 22, 1, 15), "\xC9\xBEOutput Type\xD5\xCD");
  EXPECT_EQ(first[0][21].attribute, kWhiteFrame);
  EXPECT_EQ(Rig::Text(first, 24, 2, 21), "ECI Position/Velocity");
  EXPECT_EQ(first[1][23].attribute, kAlert);
  EXPECT_EQ(Rig::Text(first, 24, 3, 27), "Latitude/Longitude/Altitude");
  EXPECT_EQ(first[2][23].attribute, kNormal);
  EXPECT_EQ(Rig::Text(first, 24, 5, 27), "Right Ascension/Declination");
  EXPECT_EQ(Rig::Text(first, 22, 6, 3), "\xC8\xCD\xCD");  // four rows inside
  const auto& last = r.waits[2];
  EXPECT_EQ(last[3][23].attribute, kAlert);  // "Look Angles"
  EXPECT_EQ(last[1][23].attribute, kNormal);

  // Closed: the frame again in light grey, the whole screen active, after half a second.
  EXPECT_EQ(r.Attr(22, 1), kNormal);
  // Column 57 is the last inside column, 24 + 34 - 1, and row 6 is the bottom border, so the
  // repainting has reached the far side of the frame too.
  EXPECT_EQ(r.Attr(57, 6), kNormal);
  EXPECT_EQ(r.Window(), (std::vector<int>{1, 1, 80, 25}));
  EXPECT_EQ(r.p->sound.elapsed_ms(), 500u);
  EXPECT_EQ(r.console().cursor_shape(), platform::CursorShape::kHidden);
}

// The shown range and the current choice at each key wait: what a user sees move.
struct ScrollCase {
  const char* name;
  int count, rows;
  const char* keys;
  // One pair for each key in keys, Enter included, since the menu waits before reading it. The
  // first pair is the opening state.
  std::vector<std::pair<int, int>> first_and_current;  // at each wait
  int result;
  friend void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the same check of every visible row at every wait for each of the cases below.
class MenuScrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(MenuScrolling, CurrentChoiceAlwaysShown) {
  const ScrollCase& k = GetParam();
  Rig r(k.keys);
  EXPECT_EQ(Menu(r.screen, Choices(k.count), k.count, 10, 5, 12, k.rows), k.result);
  // Stops the test on a wrong number of waits, because the loop indexes first_and_current by wait.
  ASSERT_EQ(r.waits.size(), k.first_and_current.size());
  // The frame shrinks to the number of choices, so rows beyond them are not looked at.
  const int visible = std::min(k.rows, k.count);
  for (size_t w = 0; w < r.waits.size(); ++w) {
    const auto [first, current] = k.first_and_current[w];
    for (int row = 1; row <= visible; ++row) {
      const int choice = first + row - 1;
      SCOPED_TRACE("wait " + std::to_string(w) + ", row " + std::to_string(row));
      EXPECT_EQ(Rig::Text(r.waits[w], 12, 5 + row, 8), "Choice " + std::to_string(choice));
      // The frame's top border is in row 5, so list row 1 is screen row 6, grid index 5. Index 11
      // is column 12, the first inside column.
      EXPECT_EQ(r.waits[w][5 + row - 1][11].attribute, choice == current ? kAlert : kNormal);
    }
  }
}

// The range moves by one, and just when the current choice would leave it. With 6 choices in 3
// rows, the third Down goes to choice 4 and shifts the range from 1-3 to 2-4; on the way back the
// range stays at 3-5 until Up reaches choice 2. Keys at either end, and keys the menu does not
// know, still produce a further wait with the same picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuScrolling,
    ::testing::Values(ScrollCase{"MoreChoicesThanRows",
                                 6,
                                 3,
                                 "<Down> <Down> <Down> <Down> <Up> <Up> <Up> <Enter>",
                                 {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}, {3, 4}, {3, 3}, {2, 2}},
                                 2},
                      ScrollCase{"StopsAtBothEnds",
                                 4,
                                 2,
                                 "<Up> <Down> <Down> <Down> <Down> <Enter>",
                                 {{1, 1}, {1, 1}, {1, 2}, {2, 3}, {3, 4}, {3, 4}},
                                 4},
                      ScrollCase{"AsManyRowsAsChoicesNeverScrolls",
                                 3,
                                 3,
                                 "<Down> <Down> <Down> <Enter>",
                                 {{1, 1}, {1, 2}, {1, 3}, {1, 3}},
                                 3},
                      ScrollCase{"OtherKeysOnlyRedraw",
                                 3,
                                 3,
                                 "H P <Esc> <Right> <Enter>",
                                 {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Five rows are asked for, but with two choices in rows 6 and 7 the bottom border comes in row 8.
TEST(Menu, FrameHasNoMoreRowsThanChoices) {
  Rig r("<Enter>");
  Menu(r.screen, Choices(2), 2, 10, 5, 12, 5);
  EXPECT_EQ(r.Code(10, 8), 0xC8);  // bottom border right after two rows
  EXPECT_EQ(r.Code(10, 9), ' ');
}

// The last page of 6 choices in 3 rows starts at 6 - 3 + 1 = 4, so choice 5 stands in the second
// row, screen row 7. The start value serves for one menu: it is back at 1 afterwards, so the next
// menu opens on its first choice unless the caller sets it again.
TEST(Menu, VideoTestEditionOpensOnMenuStartAndResetsIt) {
  Rig r("<Enter>", ScreenEdition::kVideoTest);
  r.screen.menu_start = 5;
  EXPECT_EQ(Menu(r.screen, Choices(6), 6, 10, 5, 12, 3), 5);
  EXPECT_EQ(Rig::Text(r.waits[0], 12, 6, 8), "Choice 4");  // 5 lies on the last page: 4-6 shown
  EXPECT_EQ(r.waits[0][6][11].attribute, kAlert);
  EXPECT_EQ(r.screen.menu_start, 1);

  // A start beyond the last choice is brought down to it: 9 becomes 6.
  Rig beyond("<Enter>", ScreenEdition::kVideoTest);
  beyond.screen.menu_start = 9;
  EXPECT_EQ(Menu(beyond.screen, Choices(6), 6, 10, 5, 12, 6), 6);
}

// menu_start is set here to show that this edition does not use it.
TEST(Menu, TrackerEditionAlwaysOpensOnChoice1) {
  Rig r("<Enter>");
  r.screen.menu_start = 3;
  EXPECT_EQ(Menu(r.screen, Choices(4), 4, 10, 5, 12, 4), 1);
}

// Running on past the end of the last row would scroll the window, so the ten characters are cut
// to the width of 5.
TEST(Menu, LongChoiceOnTheLastRowIsCutInsteadOfScrolling) {
  Rig r("<Enter>");
  const MenuItems items = {"T", "A", "BCDEFGHIJK"};
  Menu(r.screen, items, 2, 1, 1, 5, 2);
  EXPECT_EQ(r.Code(1, 1), 0xC9);  // the frame did not scroll away
  EXPECT_EQ(r.Text(3, 2, 5), "A    ");
  EXPECT_EQ(r.Text(3, 3, 5), "BCDEF");
  EXPECT_EQ(r.Code(1, 4), 0xC8);
}

// On a row above the last the text does run on: FGH lands in the second row, and X then replaces
// just the F, leaving XGH.
TEST(Menu, LongChoiceWrapsInsideTheWindow) {
  Rig r("<Enter>");
  const MenuItems items = {"T", "ABCDEFGH", "X", "Y"};
  Menu(r.screen, items, 3, 1, 1, 5, 3);
  EXPECT_EQ(Rig::Text(r.waits[0], 3, 2, 5), "ABCDE");
  EXPECT_EQ(Rig::Text(r.waits[0], 3, 3, 5), "XGH  ");  // the next choice is written over the rest
  EXPECT_EQ(Rig::Text(r.waits[0], 3, 4, 5), "Y    ");
}

// The arguments are the number of entries, the rows and the current entry. Entry 18 of 20 lies on
// the last page, which starts at 20 - 5 + 1 = 16; when everything fits, the range starts at 1
// whatever the current entry.
TEST(ShownRange, OpensOnTheCurrentEntryUnlessOnTheLastPage) {
  EXPECT_EQ(ShownRange::Opening(20, 5, 3).first, 3);
  EXPECT_EQ(ShownRange::Opening(20, 5, 18).first, 16);
  EXPECT_EQ(ShownRange::Opening(20, 5, 18).last, 20);
  EXPECT_EQ(ShownRange::Opening(3, 3, 3).first, 1);
}

// Esc goes back where the caller says so, at once and with the menu left as it stands; it is an
// ordinary key otherwise.
TEST(Menu, EscGoesBackOnlyWhenAsked) {
  Rig back("<Down> <Esc>");
  EXPECT_EQ(Menu(back.screen, Choices(3), 3, 10, 2, 20, 3, EscKey::kGoesBack), kMenuEscaped);
  EXPECT_EQ(back.p->sound.elapsed_ms(), 0u);
  EXPECT_EQ(back.Attr(10, 2), kWhiteFrame);  // not closed
  EXPECT_EQ(back.Window(), (std::vector<int>{1, 1, 80, 25}));
  Rig ignored("<Down> <Esc> <Enter>");
  // Down has moved to choice 2 and Esc changes nothing, so Enter returns 2.
  EXPECT_EQ(Menu(ignored.screen, Choices(3), 3, 10, 2, 20, 3), 2);
}

}  // namespace
}  // namespace shared
