#include "text/formatted_text.h"

#include <algorithm>
#include <cstdio>

namespace xferview {

FormattedText FormatInto(std::span<char> buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const FormattedText formatted = FormatListInto(buffer, format, arguments);
  va_end(arguments);
  return formatted;
}

FormattedText FormatListInto(std::span<char> buffer, const char* format, va_list arguments) {
  const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  if (length < 0) {
    // What the C library left in the buffer is no text.
    buffer[0] = '\0';
    return FormattedText{std::string_view(), 0, true};
  }
  const auto whole = static_cast<std::size_t>(length);
  return FormattedText{std::string_view(buffer.data(), std::min(whole, buffer.size() - 1)), whole, false};
}

}  // namespace xferview
