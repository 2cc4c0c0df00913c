// CP437 as the C library's own converter (iconv) gives it: the independent
// source of the expected characters of CP437 bytes.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

namespace xferview_data {

// One CP437 byte in UTF-8; empty when the converter cannot give it.
inline std::string SystemUtf8Of(unsigned char byte) {
  const iconv_t converter = iconv_open("UTF-8", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  char in_byte = static_cast<char>(byte);
  char out[8] = {};
  char* in = &in_byte;
  char* put = out;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  const bool converted = iconv(converter, &in, &in_left, &put, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  return converted ? std::string(out, static_cast<std::size_t>(put - out)) : std::string();
}

}  // namespace xferview_data
