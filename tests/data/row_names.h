// Names for the rows of a table of test cases, for ctest and --gtest_filter:
// the row's place and the first words of its comment, such as
// Row3_ALoneCrIsAnOrdinaryCharacter.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>

namespace xferview_data {

// Letters and digits of `comment` as they stand, each word begun with a
// capital; an apostrophe is dropped, every other character parts words. Words are taken while the
// name stays within `kMostLetters` letters.
inline std::string WordsOfComment(const char* comment) {
  constexpr std::size_t kMostLetters = 40;
  std::string name;
  std::string word;
  for (const char* c = comment;; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte == '\'') continue;
    if (byte != 0 && std::isalnum(byte) != 0) {
      word.push_back(static_cast<char>(word.empty() ? std::toupper(byte) : byte));
      continue;
    }
    if (name.size() + word.size() > kMostLetters) break;
    name += word;
    word.clear();
    if (byte == 0) break;
  }
  return name;
}

// The name generator of a table whose rows have a `comment`; the place keeps
// names apart where comments differ only in case or in the cut-off words.
template <typename Row>
std::string NameOfRow(const testing::TestParamInfo<Row>& row) {
  const std::string words = WordsOfComment(row.param.comment);
  return "Row" + std::to_string(row.index) + (words.empty() ? "" : "_" + words);
}

}  // namespace xferview_data
