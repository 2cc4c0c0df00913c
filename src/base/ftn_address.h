// A FidoNet address, zone:net/node.point, as the board's --address gives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xferview {

struct FtnAddress {
  std::uint16_t zone = 0;
  std::uint16_t net = 0;
  std::uint16_t node = 0;
  std::uint16_t point = 0;  // 0: the node itself
};

// "Z:N/F" or "Z:N/F.P", each part decimal digits that fit 16 bits, the zone
// not 0; no address for anything else (a domain, a blank, a sign).
std::optional<FtnAddress> ReadFtnAddress(std::string_view text);

// "Z:N/F", with ".P" for a point, as kludges and the Origin line write it.
std::string FtnAddressText(const FtnAddress& address);

}  // namespace xferview
