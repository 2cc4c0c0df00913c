/*
 * Reads an address from left to right with one cursor that TakePart moves past each separator, and
 * writes it back as text. The first part that fails refuses the whole address, so no half-filled
 * one is returned.
 */
#include "base/ftn_address.h"

#include <limits>

#include "text/decimal_digits.h"

namespace xferview {

namespace {

// Limits the length and not just the value, so 000002 is refused although it is only 2.
constexpr std::size_t kMostDigits = 5;  // 65535

// The part of `text` from `at` to `end` (or the end of `text`), moving `at`
// past `end`; no number when it is not 1 to 65535 written plainly (or 0,
// where `zero_allowed`).
std::optional<std::uint16_t> TakePart(std::string_view text, std::size_t& at, char end, bool zero_allowed) {
  // A NUL as `end` stands for the end of the text, not for a character to look for.
  std::size_t stop = end == '\0' ? text.size() : text.find(end, at);
  if (stop == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint64_t> value = ReadAllDigitsUpTo(text.substr(at, stop - at), kMostDigits);
  // After a part that runs to the end of the text, `at` lies one past its size, so no further part
  // may be taken.
  at = stop + 1;
  if (!value || *value > std::numeric_limits<std::uint16_t>::max() || (*value == 0 && !zero_allowed)) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(*value);
}

}  // namespace

std::optional<FtnAddress> ReadFtnAddress(std::string_view text) {
  const bool has_point = text.find('.') != std::string_view::npos;
  std::size_t at = 0;
  const auto zone = TakePart(text, at, ':', false);
  if (!zone) return std::nullopt;
  const auto net = TakePart(text, at, '/', true);
  if (!net) return std::nullopt;
  // The dot decides where the node ends; a second dot stays in the point's text and is refused
  // there as no digit.
  const auto node = TakePart(text, at, has_point ? '.' : '\0', true);
  if (!node) return std::nullopt;
  std::uint16_t point = 0;
  if (has_point) {
    const auto taken = TakePart(text, at, '\0', true);
    if (!taken) return std::nullopt;
    point = *taken;
  }
  return FtnAddress{*zone, *net, *node, point};
}

std::string FtnAddressText(const FtnAddress& address) {
  std::string text =
      std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" + std::to_string(address.node);
  if (address.point != 0) text += "." + std::to_string(address.point);
  return text;
}

}  // namespace xferview
