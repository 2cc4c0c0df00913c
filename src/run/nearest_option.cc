#include "run/nearest_option.h"

#include <algorithm>
#include <vector>

namespace xferview {

namespace {

constexpr std::string_view kOptionLead = "--";
constexpr std::size_t kMostLettersAway = 2;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Letters added, left out, changed or two neighbours swapped, that make
// `from` into `to` (the optimal string alignment distance); a letter of the
// other case is no other letter, as "--HELP" means "--help".
std::size_t LettersAway(std::string_view from, std::string_view to) {
  const std::size_t columns = to.size() + 1;
  std::vector<std::size_t> rows(3 * columns);  // the row before the last, the last and this one
  auto at = [&](std::size_t row, std::size_t column) -> std::size_t& { return rows[(row % 3) * columns + column]; };
  for (std::size_t row = 0; row <= from.size(); ++row) {
    for (std::size_t column = 0; column <= to.size(); ++column) {
      if (row == 0 || column == 0) {
        at(row, column) = row + column;
        continue;
      }
      const std::size_t changed = Lower(from[row - 1]) == Lower(to[column - 1]) ? 0 : 1;
      std::size_t best =
          std::min({at(row - 1, column) + 1, at(row, column - 1) + 1, at(row - 1, column - 1) + changed});
      if (row > 1 && column > 1 && Lower(from[row - 1]) == Lower(to[column - 2]) &&
          Lower(from[row - 2]) == Lower(to[column - 1])) {
        best = std::min(best, at(row - 2, column - 2) + 1);
      }
      at(row, column) = best;
    }
  }
  return at(from.size(), to.size());
}

std::string_view WithoutLead(std::string_view name) {
  return name.starts_with(kOptionLead) ? name.substr(kOptionLead.size()) : name;
}

}  // namespace

std::string_view NearestLongOption(std::string_view given, std::span<const LongOption> options) {
  const std::string_view word = WithoutLead(given.substr(0, given.find('=')));
  if (word.empty()) return {};
  const LongOption* begun = nullptr;
  int begun_count = 0;
  for (const LongOption& option : options) {
    if (WithoutLead(option.name).starts_with(word)) {
      begun = &option;
      ++begun_count;
    }
  }
  if (begun_count == 1) return begun->name;

  const LongOption* nearest = nullptr;
  std::size_t fewest = word.size();
  for (const LongOption& option : options) {
    const std::size_t away = LettersAway(word, WithoutLead(option.name));
    if (away < fewest) {
      fewest = away;
      nearest = &option;
    }
  }
  // One letter away for a word of two to four letters, two for a longer one.
  const bool close = nearest != nullptr && fewest <= kMostLettersAway && fewest * 3 <= word.size() + 1;
  return close ? nearest->name : std::string_view{};
}

}  // namespace xferview
