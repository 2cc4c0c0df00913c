// What a log reader takes from the run and what it gives back.
#pragma once

#include "base/failure.h"
#include "base/posted_message.h"
#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "platform/platform.h"
#include "text/text_stream.h"

namespace xferview {

// Only what a reader uses; it lives as long as the reading.
struct LogInput {
  Platform& platform;           // opens the log and gives the clock
  TextStream& console;          // takes the progress lines and the not-found report
  const RunSettings& settings;  // the log's path and type, the hub, the day of /D
  // The board's own posts that the program directory records, for a
  // reader whose log counts them as imported; nullptr: none.
  const PostedMessages* posted = nullptr;
};

// What a reader found. When it fails, with kLogNotOpened (the log could
// not be opened, or a read failed before its end), the summary holds only
// today's date pattern: nothing of half a log is reported or shown.
struct [[nodiscard]] LogReading {
  TransferSummary summary;
  Failure failure;
};

}  // namespace xferview
