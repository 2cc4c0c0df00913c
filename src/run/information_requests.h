// "--version" and "--help", the two questions that package tools and a
// newcomer ask of any command, answered before the run begins.
#pragma once

#include "text/text_stream.h"

namespace xferview {

// When the command line holds "--version" or "--help" anywhere (but as the
// value of another long option), prints the answer to the first of them on
// `console` and returns true: the version as "xferview 3.5", or the help
// text. Otherwise prints nothing and returns false.
bool AnswerInformationRequest(TextStream& console, int argc, const char* const* argv);

}  // namespace xferview
