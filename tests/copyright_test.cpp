// packaging/copyright against the source tree: every file falls under the licence of what it is.
// The file's Files paragraphs are matched as Debian's copyright format has it (the last paragraph
// whose pattern matches wins; "*" and "?" also match "/"), and what a file is comes from its
// content or its kind here, not from the copyright file: element sets (a line 1 followed by the
// line 2 of the same satellite) and the fuzz targets' seeds made from them are public orbital
// data, the viewer's map files and the demo pictures made from them are GSHHG's, the font table
// is the console font's.
#include <fnmatch.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ORBKIT_SOURCE_DIR;

struct FilesParagraph {
  std::vector<std::string> patterns;
  std::string licence;  // the first word of its License field
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<FilesParagraph> FilesParagraphs() {
  std::vector<FilesParagraph> paragraphs;
  FilesParagraph current;
  std::string field;  // the field the continuation lines belong to
  auto close = [&] {
    if (!current.patterns.empty()) paragraphs.push_back(current);
    current = {};
    field.clear();
  };
  for (const std::string& line : Lines(ReadFile(kSource / "packaging/copyright"))) {
    if (line.empty()) {
      close();
    } else if (line[0] == ' ' || line[0] == '\t') {
      if (field == "Files") {
        for (const std::string& w : Words(line)) current.patterns.push_back(w);
      }
    } else {
      const std::size_t colon = line.find(':');
      field = line.substr(0, colon);
      const std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
      if (field == "Files") {
        for (const std::string& w : Words(value)) current.patterns.push_back(w);
      } else if (field == "License" && !Words(value).empty()) {
        current.licence = Words(value).front();
      }
    }
  }
  close();
  return paragraphs;
}

bool Matches(const std::string& pattern, const std::string& path) {
  return fnmatch(pattern.c_str(), path.c_str(), 0) == 0;  // no FNM_PATHNAME: "*" matches "/"
}

// The source tree's files, relative to its root, without build trees and version control.
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(kSource);
       it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it.depth() == 0 && (name.starts_with("build") || name.starts_with(".git"))) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), kSource).string());
  }
  return files;
}

std::string LicenceOf(const std::vector<FilesParagraph>& paragraphs, const std::string& path) {
  std::string licence;
  for (const FilesParagraph& p : paragraphs) {
    for (const std::string& pattern : p.patterns) {
      if (Matches(pattern, path)) licence = p.licence;
    }
  }
  return licence;
}

// A line 1 of an element set directly followed by a line 2 of the same satellite.
bool HoldsElementSets(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    const std::string& a = lines[k];
    const std::string& b = lines[k + 1];
    if (a.size() >= 69 && b.size() >= 69 && a.compare(0, 2, "1 ") == 0 &&
        b.compare(0, 2, "2 ") == 0 && a.compare(2, 5, b, 2, 5) == 0) {
      return true;
    }
  }
  return false;
}

TEST(Copyright, EveryFileFallsUnderTheLicenceOfWhatItIs) {
  const std::vector<FilesParagraph> paragraphs = FilesParagraphs();
  ASSERT_FALSE(paragraphs.empty());
  ASSERT_EQ(paragraphs.front().patterns, std::vector<std::string>{"*"});
  int element_files = 0, map_files = 0;
  for (const std::string& path : SourceFiles()) {
    const std::string extension = fs::path(path).extension().string();
    std::string want = "Expat";
    if (extension == ".WDB" || extension == ".PNT" || path.starts_with("demo/apttess3/DEMO.RS")) {
      want = "LGPL-3+";
      ++map_files;
    } else if (path == "platform/font8x8.cpp" || path.find("/fuzz/seeds/") != std::string::npos) {
      want = "public-domain";  // the console font; element sets and what the fuzzer made of them
    } else if (extension != ".cpp" && extension != ".hpp" && extension != ".py" &&
               extension != ".md" && HoldsElementSets(ReadFile(kSource / path))) {
      want = "public-domain";
      ++element_files;
    }
    EXPECT_EQ(LicenceOf(paragraphs, path), want) << path;
  }
  // The tree has the files this test is about.
  EXPECT_GE(element_files, 20);
  EXPECT_GE(map_files, 8);
}

TEST(Copyright, EveryPatternNamesFilesOfTheTree) {
  const std::vector<std::string> files = SourceFiles();
  for (const FilesParagraph& p : FilesParagraphs()) {
    EXPECT_FALSE(p.licence.empty()) << p.patterns.front();
    for (const std::string& pattern : p.patterns) {
      bool found = false;
      for (const std::string& f : files) found = found || Matches(pattern, f);
      EXPECT_TRUE(found) << pattern << " matches no file";
    }
  }
}

}  // namespace
