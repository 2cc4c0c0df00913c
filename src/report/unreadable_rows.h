// Rows of the history file that cannot be read are kept as they stand and
// named, all of them in one warning line, so that the sysop can mend them.
#pragma once

#include <string>
#include <vector>

#include "text/text_stream.h"

namespace xferview {

// "5", "5 and 9", "5, 9 and 12"; past ten lines the first ten and how many more.
std::string ListOfLines(const std::vector<long>& lines);

// The warning line on `console`; nothing when `lines` is empty.
void TellUnreadableRows(TextStream& console, const char* path, const std::vector<long>& lines);

}  // namespace xferview
