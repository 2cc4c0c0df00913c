// The board's own posts (--packet) in the log of a tosser that does not
// tell a local packet from the network's: each is taken by the first run
// at or after its time that imported a message of its kind, netmail or
// echomail of its area, and that run's count of that kind is less it. A
// post is taken once; one whose packet still waits is taken by no run.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/posted_message.h"

namespace xferview {

class PostTaking {
 public:
  // `posts` outlives the taking; nullptr holds no post.
  explicit PostTaking(const PostedMessages* posts);

  // The stamp "YYYY-MM-DD HH:MM:SS" of the earliest post that a run may
  // still take; empty when there is none.
  std::string_view EarliestOpen() const;

  // Of `count` echomails that a line stamped `stamp` tossed into area
  // `tag`, how many are posts; these are taken.
  std::int32_t TakeEchomail(std::string_view stamp, std::string_view tag, std::int32_t count);
  // Of `count` netmails that a run signed off at `stamp` imported, how
  // many are posts; these are taken.
  std::int32_t TakeNetmail(std::string_view stamp, std::int32_t count);

 private:
  std::int32_t Take(PostKind kind, std::string_view stamp, std::string_view tag, std::int32_t count);

  const PostedMessages* posts_;
  std::vector<bool> taken_;  // by the index of the post
};

}  // namespace xferview
