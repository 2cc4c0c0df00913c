// Text in a field of fixed size, as every text of a run is kept: a longer
// text is cut to the field's capacity, and nothing is allocated.
#pragma once

#include <cstddef>
#include <string_view>

namespace xferview {

template <std::size_t Capacity>
class FixedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  FixedText() { chars_[0] = '\0'; }
  explicit FixedText(std::string_view text) { Assign(text); }

  // Replaces the text with as much of `text` as fits.
  void Assign(std::string_view text) {
    length_ = 0;
    Append(text);
  }

  // Adds as much of `text` as fits. A NUL byte from a file would end the
  // text when it is printed, so it is kept as a space instead.
  void Append(std::string_view text) {
    for (const char c : text) {
      if (length_ == Capacity) break;
      chars_[length_++] = c == '\0' ? ' ' : c;
    }
    chars_[length_] = '\0';
  }

  // Adds `text` only when all of it fits; false when it does not.
  bool AppendWhole(std::string_view text) {
    if (text.size() > Capacity - length_) return false;
    Append(text);
    return true;
  }

  void Clear() { Assign({}); }

  const char* c_str() const { return chars_; }
  std::string_view view() const { return {chars_, length_}; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

 private:
  char chars_[Capacity + 1];
  std::size_t length_ = 0;
};

}  // namespace xferview
