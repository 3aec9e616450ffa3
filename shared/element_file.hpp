// Files of element sets as they are served: sets of three lines (a name line, line 1, line 2),
// sets of two (no name lines) or both mixed, name lines written "0 NAME", blank lines and
// trailing blanks anywhere, and damage such as a line lost from a truncated download.
//
// Sets are found by their lines, not by their place in the file: a line that starts with "1 "
// directly followed by one that starts with "2 " is a set (blank lines between them do not
// count), and the line directly before its line 1, when that is neither blank nor a line 1 or 2
// itself, is its name line. A line 1 without its line 2, or a line 2 without its line 1, is a
// damaged set; any other line that names no set is stray. So one lost line costs one set, and
// the sets after it are found as if it were there. A file of well-formed 3-line sets reads as
// it always did: every name line, line 1 and line 2 as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shared {

// Characters of a line worth reading: the longest kept text (the viewer's 80) and room for a
// name line or a remark. Lines are read to this length and cut further by each program.
constexpr size_t kElementFileLineKeep = 255;

// One set as it stands in the file. Line numbers count from 1; 0 means the line is not there.
struct FileSet {
  std::string name_line;     // as written, trailing blanks kept ("" when there is none)
  std::string line1, line2;  // as written; "" for a missing line
  int name_line_number = 0, line1_number = 0, line2_number = 0;

  bool complete() const { return line1_number != 0 && line2_number != 0; }
  bool has_name_line() const { return name_line_number != 0; }
  // The satellite's name: the name line, without the "0 " of that form; for a set without a
  // name line its satellite number (columns 3-7 of line 1, of line 2 when line 1 is missing).
  std::string Name() const;
  // The number of the set's first line in the file.
  int first_line_number() const;
};

// A line of the file that holds no complete set.
struct FileProblem {
  enum class Kind {
    kLine2Missing,  // a line 1 without its line 2
    kLine1Missing,  // a line 2 without its line 1
    kStrayLine,     // neither a line of a set nor a name line
  };
  Kind kind = Kind::kStrayLine;
  int line_number = 0;  // the line 1, line 2 or stray line
  std::string name;     // the damaged set's Name(); empty for a stray line
};

struct ElementFile {
  std::vector<FileSet> sets;          // in file order, damaged ones (not complete()) among them
  std::vector<FileProblem> problems;  // in file order

  int complete_count() const;
};

// True for a line of nothing but blanks and tabs (a CR left by a line end too).
bool IsBlankLine(std::string_view line);

// The sets of a file given as its lines, without their line ends.
ElementFile ReadElementFile(const std::vector<std::string>& lines);

// "line 12: line 2 missing (ISS (ZARYA))", "line 40: line 1 missing (25544)",
// "line 3: no part of an element set".
std::string ProblemText(const FileProblem& problem);

}  // namespace shared
