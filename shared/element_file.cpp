/*
 * Groups the lines of a file into element sets in one forward pass and records what does not fit.
 * Each line is classified by its opening characters, and blank ones are dropped before pairing. A
 * text line is held back until the next line shows whether it names a set or is stray. Damaged
 * sets are kept beside complete ones, each with a problem entry that ProblemText can put into
 * words.
 */
#include "shared/element_file.hpp"

#include "shared/element_set.hpp"

namespace shared {

namespace {

enum class LineKind { kBlank, kLine1, kLine2, kText };

LineKind KindOf(std::string_view line) {
  if (IsBlankLine(line)) return LineKind::kBlank;
  if (IsLine1(line)) return LineKind::kLine1;
  if (IsLine2(line)) return LineKind::kLine2;
  return LineKind::kText;
}

constexpr std::string_view kZeroForm = "0 ";  // the name line of some sources: "0 ISS (ZARYA)"

// A line as kept: without a carriage return left at its end (a CR LF file split at LF).
std::string Kept(const std::string& line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::string FileSet::Name() const {
  if (has_name_line()) {
    std::string_view name = name_line;
    // Both characters must match: "0 ISS" becomes "ISS", while a lone "0" stays as the name.
    if (name.substr(0, kZeroForm.size()) == kZeroForm) name.remove_prefix(kZeroForm.size());
    return std::string(name);
  }
  return std::string(SatelliteNumber(line1_number != 0 ? line1 : line2));
}

int FileSet::first_line_number() const {
  if (has_name_line()) return name_line_number;
  return line1_number != 0 ? line1_number : line2_number;
}

int ElementFile::complete_count() const {
  int count = 0;
  for (const FileSet& set : sets) count += set.complete() ? 1 : 0;
  return count;
}

ElementFile ReadElementFile(const std::vector<std::string>& lines) {
  ElementFile file;
  std::vector<size_t> used;  // the lines that are not blank, in order
  for (size_t i = 0; i < lines.size(); ++i) {
    // Keeping indices rather than lines lets neighbours in used be paired across blank lines while
    // reported numbers still count the blanks.
    if (KindOf(lines[i]) != LineKind::kBlank) used.push_back(i);
  }
  auto number = [](size_t i) { return static_cast<int>(i) + 1; };
  auto stray = [&](size_t i) {
    file.problems.push_back({FileProblem::Kind::kStrayLine, number(i), {}});
  };

  bool text_waiting = false;  // a text line that may name the set after it
  size_t text = 0;
  for (size_t k = 0; k < used.size(); ++k) {
    const size_t i = used[k];
    const LineKind kind = KindOf(lines[i]);
    if (kind == LineKind::kText) {
      // Of two text lines in a row only the later can be a name, so the earlier is stray.
      if (text_waiting) stray(text);
      text_waiting = true;
      text = i;
      continue;
    }
    FileSet set;
    if (text_waiting) {
      set.name_line = Kept(lines[text]);
      set.name_line_number = number(text);
      text_waiting = false;
    }
    if (kind == LineKind::kLine1) {
      set.line1 = Kept(lines[i]);
      set.line1_number = number(i);
      if (k + 1 < used.size() && KindOf(lines[used[k + 1]]) == LineKind::kLine2) {
        ++k;
        set.line2 = Kept(lines[used[k]]);
        set.line2_number = number(used[k]);
      } else {
        file.problems.push_back({FileProblem::Kind::kLine2Missing, number(i), set.Name()});
      }
    } else {
      set.line2 = Kept(lines[i]);
      set.line2_number = number(i);
      file.problems.push_back({FileProblem::Kind::kLine1Missing, number(i), set.Name()});
    }
    // The move comes last because the problem entries above still read the set through Name().
    file.sets.push_back(std::move(set));
  }
  if (text_waiting) stray(text);
  return file;
}

std::string ProblemText(const FileProblem& problem) {
  std::string text = "line " + std::to_string(problem.line_number) + ": ";
  switch (problem.kind) {
    case FileProblem::Kind::kLine2Missing: text += "line 2 missing"; break;
    case FileProblem::Kind::kLine1Missing: text += "line 1 missing"; break;
    case FileProblem::Kind::kStrayLine: return text + "no part of an element set";
  }
  // A name of blanks only is left out, so no empty parentheses appear.
  const std::string_view name = WithoutTrailingBlanks(problem.name);
  return name.empty() ? text : text + " (" + std::string(name) + ")";
}

}  // namespace shared
