// JSON texts written in ASCII alone: every other character as a \u escape,
// so that the object passes any console or pipe unchanged.
#pragma once

#include <string>
#include <string_view>

namespace xferview {

// Adds `utf8` as a JSON string, in quotes. A byte that is no part of a
// UTF-8 character stands as U+FFFD.
void AppendJsonUtf8(std::string& json, std::string_view utf8);

}  // namespace xferview
