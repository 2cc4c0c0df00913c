/*
 * Turns the line numbers of unreadable history rows into a short list in words and prints it
 * within one warning. TellUnreadableRows picks the singular or plural wording and leaves the list
 * itself to ListOfLines.
 */
#include "report/unreadable_rows.h"

namespace xferview {

namespace {

constexpr std::size_t kLinesNamed = 10;

}  // namespace

std::string ListOfLines(const std::vector<long>& lines) {
  std::string list;
  const std::size_t named = lines.size() > kLinesNamed ? kLinesNamed : lines.size();
  for (std::size_t i = 0; i < named; ++i) {
    // "and" goes before the last number only when nothing is cut off. With 12 lines the tenth
    // still gets a comma, because the "and" belongs to the count that follows.
    if (i > 0) list += (i + 1 == named && named == lines.size()) ? " and " : ", ";
    list += std::to_string(lines[i]);
  }
  // For 12 lines this adds " and 2 more".
  if (named < lines.size()) list += " and " + std::to_string(lines.size() - named) + " more";
  return list;
}

void TellUnreadableRows(TextStream& console, const char* path, const std::vector<long>& lines) {
  if (lines.empty()) return;
  const std::string list = ListOfLines(lines);
  if (lines.size() == 1) {
    XFERVIEW_PRINT(console, "===> History file %s: line %s cannot be read; it is kept as it stands.\n", path,
                   list.c_str());
  } else {
    XFERVIEW_PRINT(console, "===> History file %s: lines %s cannot be read; they are kept as they stand.\n",
                   path, list.c_str());
  }
}

}  // namespace xferview
