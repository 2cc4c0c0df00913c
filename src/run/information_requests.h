// "--version" and "--help", the two questions that package tools and a
// newcomer ask of any command, answered before the run begins.
#pragma once

#include "text/text_stream.h"

namespace xferview {

// When the command line is exactly one of "--version" or "--help" (argument
// 0 aside), prints the answer to `console` and returns true: the version as
// "xferview 3.5", or the usage text. Otherwise prints nothing and returns
// false, and the arguments are read as ever: beside other arguments, or
// written any other way, each is a configuration path like any argument
// that does not begin with "/".
bool AnswerInformationRequest(TextStream& console, int argc, const char* const* argv);

}  // namespace xferview
