// The help text of "--help": what a sysop of today needs to run xferview,
// on one screen of text. The usage text of /? and /H stays as it was.
#pragma once

#include "text/text_stream.h"

namespace xferview {

void PrintHelp(TextStream& console);

}  // namespace xferview
