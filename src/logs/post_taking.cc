/*
 * Marks posts off against the messages that a tosser's log reports as imported, so that a post is
 * subtracted once. Both public Take methods go through one scan, which shares the taken_ flags
 * with EarliestOpen. Calls must come in the order of the log, since a post goes to the first call
 * that fits it.
 */
#include "logs/post_taking.h"

#include <algorithm>

namespace xferview {

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Area tags are told apart without regard to case, as tossers do.
bool SameTag(std::string_view one, std::string_view other) {
  return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                    [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

}  // namespace

// Without posts taken_ stays empty, so the loops bounded by its size never reach the null posts_.
PostTaking::PostTaking(const PostedMessages* posts)
    : posts_(posts), taken_(posts == nullptr ? 0 : posts->size(), false) {}

std::string_view PostTaking::EarliestOpen() const {
  std::string_view earliest;
  for (std::size_t index = 0; index < taken_.size(); ++index) {
    const PostedMessage& post = (*posts_)[index];
    if (taken_[index] || post.waiting) continue;
    // The stamps have fixed width with the year first, so comparing them as text compares times.
    if (earliest.empty() || post.stamp.view() < earliest) earliest = post.stamp.view();
  }
  return earliest;
}

std::int32_t PostTaking::TakeEchomail(std::string_view stamp, std::string_view tag, std::int32_t count) {
  return Take(PostKind::kEchomail, stamp, tag, count);
}

std::int32_t PostTaking::TakeNetmail(std::string_view stamp, std::int32_t count) {
  return Take(PostKind::kNetmail, stamp, {}, count);
}

std::int32_t PostTaking::Take(PostKind kind, std::string_view stamp, std::string_view tag, std::int32_t count) {
  std::int32_t taken = 0;
  // With count 2 and three fitting posts, the first two by index are taken and the third stays
  // open.
  for (std::size_t index = 0; index < taken_.size() && taken < count; ++index) {
    const PostedMessage& post = (*posts_)[index];
    if (taken_[index] || post.waiting || post.kind != kind || post.stamp.view() > stamp) continue;
    if (kind == PostKind::kEchomail && !SameTag(post.area_tag.view(), tag)) continue;
    taken_[index] = true;
    ++taken;
  }
  return taken;
}

}  // namespace xferview
