// LoadCatalogue: the 250-set limit, the 22/69-character cuts, files that end inside a set, empty
// files and the real sample files.
#include "orbwatch/catalogue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.hpp"

namespace orbwatch {
namespace {

class CatalogueFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orbwatch_catalogue_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  int16_t Load(const std::string& name) {
    return LoadCatalogue(platform::FileSystem{}, dir_.string() + "/", name, catalogue_);
  }

  std::filesystem::path dir_;
  Catalogue catalogue_;
};

std::string SetText(int k) {
  const std::string n = std::to_string(10000 + k);
  return "SAT " + n + "\r\n1 " + n + "U line one\r\n2 " + n + " line two\r\n";
}

TEST_F(CatalogueFileTest, ReadsAtMost250Sets) {
  std::string text;
  for (int k = 1; k <= 251; ++k) text += SetText(k);
  Write("MANY.TLE", text);
  EXPECT_EQ(Load("MANY.TLE"), 250);
  EXPECT_EQ(catalogue_.SetCount, 250);
  EXPECT_EQ(catalogue_.SatName[1], "SAT 10001");
  EXPECT_EQ(catalogue_.Line1[250], "1 10250U line one");
  EXPECT_EQ(catalogue_.Line2[250], "2 10250 line two");
}

TEST_F(CatalogueFileTest, CutsNamesAt22AndLinesAt69Characters) {
  const std::string name(30, 'N');
  const std::string line1 = "1" + std::string(68, 'a') + "XYZ";
  const std::string line2 = "2" + std::string(68, 'b') + "UVW";
  Write("LONG.TLE", name + "\r\n" + line1 + "\r\n" + line2 + "\r\n" + SetText(2));
  ASSERT_EQ(Load("LONG.TLE"), 2);
  EXPECT_EQ(catalogue_.SatName[1], std::string(22, 'N'));
  EXPECT_EQ(catalogue_.Line1[1], line1.substr(0, 69));
  EXPECT_EQ(catalogue_.Line2[1], line2.substr(0, 69));
  EXPECT_EQ(catalogue_.SatName[2], "SAT 10002");  // the rest of each long line was skipped
}

TEST_F(CatalogueFileTest, CountsALastSetTheFileEndsInside) {
  Write("CUT.TLE", SetText(1) + "SAT 2\r\n1 2U only line one\r\n");
  ASSERT_EQ(Load("CUT.TLE"), 2);
  EXPECT_EQ(catalogue_.SatName[2], "SAT 2");
  EXPECT_EQ(catalogue_.Line1[2], "1 2U only line one");
  EXPECT_EQ(catalogue_.Line2[2], "");
}

TEST_F(CatalogueFileTest, EmptyFileGivesOneSetOfEmptyLines) {
  Write("EMPTY.TLE", "");
  catalogue_.Line1[1] = "left over from an earlier load";
  ASSERT_EQ(Load("EMPTY.TLE"), 1);
  EXPECT_EQ(catalogue_.SatName[1], "");
  EXPECT_EQ(catalogue_.Line1[1], "");
  EXPECT_EQ(catalogue_.Line2[1], "");
}

TEST_F(CatalogueFileTest, BlankLinesAfterTheLastSetGiveASetOfEmptyLines) {
  Write("TRAIL.TLE", SetText(1) + "\r\n\r\n");
  ASSERT_EQ(Load("TRAIL.TLE"), 2);
  EXPECT_EQ(catalogue_.Line1[2], "");
  EXPECT_EQ(catalogue_.Line2[2], "");
}

TEST_F(CatalogueFileTest, AcceptsLineFeedOnlyFilesAndKeepsSelections) {
  Write("LF.TLE", "A\n1 x\n2 y\nB\n1 z\n2 w\n");
  catalogue_.Selected[2] = true;
  ASSERT_EQ(Load("LF.TLE"), 2);
  EXPECT_EQ(catalogue_.Line2[2], "2 w");
  EXPECT_TRUE(catalogue_.Selected[2]);
}

TEST_F(CatalogueFileTest, MissingFileIsAnIoError) {
  try {
    Load("NONE.TLE");
    FAIL() << "no error";
  } catch (const platform::IoError& e) {
    EXPECT_EQ(e.code(), platform::io::kFileNotFound);
  }
}

// A file of the real element sets (shared/tests/data).
Catalogue LoadDataFile(const std::string& name) {
  Catalogue c;
  LoadCatalogue(platform::FileSystem{}, std::string(ORBKIT_SOURCE_DIR) + "/shared/tests/data/",
                name, c);
  return c;
}

TEST(CatalogueDataTest, LoadsTheSampleFiles) {
  const struct {
    const char* file;
    int sets;
  } kFiles[] = {
      {"str3.tle", 2}, {"amateur.tle", 40}, {"weather.tle", 36}, {"geo.tle", 40}, {"misc.tle", 40}};
  for (const auto& f : kFiles) {
    const Catalogue c = LoadDataFile(f.file);
    EXPECT_EQ(c.SetCount, f.sets) << f.file;
    for (int i = 1; i <= c.SetCount; ++i) {
      EXPECT_LE(c.SatName[i].size(), 22u) << f.file << " set " << i;
      EXPECT_EQ(c.Line1[i].size(), 69u) << f.file << " set " << i;
      EXPECT_EQ(c.Line2[i].substr(0, 2), "2 ") << f.file << " set " << i;
    }
  }
  const Catalogue str3 = LoadDataFile("str3.tle");
  EXPECT_EQ(str3.SatName[1], "SDP4 TEST");
  EXPECT_EQ(str3.Line1[2].substr(2, 5), "88888");
  // Published names are padded to 24 characters; 22 are kept.
  EXPECT_EQ(LoadDataFile("amateur.tle").SatName[1], "OSCAR 7 (AO-7)        ");
}

}  // namespace
}  // namespace orbwatch
