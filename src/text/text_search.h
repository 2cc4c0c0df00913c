// A fast search for a short text in a stretch of bytes, sixteen or
// thirty-two places at a time where the processor allows it.
#pragma once

#include <string_view>

namespace xferview {

// Where `text` first stands in [begin, end), or nullptr: what a search of
// the string_view finds, with a quicker scan of long stretches.
const char* FindText(const char* begin, const char* end, std::string_view text);

// Where `text` or `byte` first stands in [begin, end), whichever comes
// first, or nullptr: a search for a text that stops at the end of a DOS
// file (a Ctrl-Z) in the same pass. `text` must not hold `byte`.
const char* FindTextOrByte(const char* begin, const char* end, std::string_view text, char byte);

// Whether reading may use the instructions of newer processors (AVX2)
// where the processor has them; on by default. Tests turn it off to check
// the older way on the same machine.
void AllowNewerInstructions(bool allow);

// Whether the newer instructions may be used now: allowed, and the
// processor has them.
bool UseNewerInstructions();

}  // namespace xferview
