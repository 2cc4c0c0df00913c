// The fixed texts of run control on the console.
#pragma once

#include "text/text_stream.h"

namespace xferview {

void PrintBanner(TextStream& console);
void PrintUsage(TextStream& console);

}  // namespace xferview
