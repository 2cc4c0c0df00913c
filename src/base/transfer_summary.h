// TransferSummary: what the one log reader of a run found in the log. Filled
// by the reader, then only read by the report message, the news screens and
// the error reporter.
#pragma once

#include <cstdint>

#include "base/fixed_text.h"

namespace xferview {

struct TransferSummary {
  static constexpr int kMaxPublications = 99;

  std::int16_t exported_count = 0;
  std::int16_t imported_count = 0;
  // Time and date of the last transfer of today, such as "14:05 on 01-03-94";
  // empty until a reader sets it.
  FixedText<23> transfer_stamp;
  // Log lines for the report message, each with its line end. Filled through
  // AppendDetails, which stops at the first line that no longer fits.
  FixedText<2403> details;
  bool details_full = false;
  // Today's date as the log writes it, such as "01-03-94" or "01/03/94";
  // while a tosser's log is read its own form, at most "Mon 03 Jan 1994".
  FixedText<15> date_pattern;
  bool transfer_found = false;
  std::int16_t publication_count = 0;
  FixedText<60> publications[kMaxPublications];
};

}  // namespace xferview
