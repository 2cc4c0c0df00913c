// ScreenInput: everything a news screen shows, taken by the run from its
// settings, the summary of the log and the clock before the screens are
// drawn, and then only read. The texts are CP437, as the run keeps them.
#pragma once

#include <cstdint>
#include <span>

#include "base/calendar_day.h"
#include "base/fixed_text.h"
#include "base/run_settings.h"
#include "logs/date_texts.h"

namespace xferview {

struct ScreenInput {
  // From the configuration.
  FixedText<24> bbs_name;
  FixedText<24> network_name;
  char dialect_letter = '\0';       // the colour form of the ANSI news file (DialectOf)
  LogType log_type = LogType::kPC;  // type I shows its publications in place of the styles
  // From the command line: the screen asked for (0: the weekday's style)
  // and the one that /X excludes.
  std::int16_t screen_number = 0;
  std::int16_t excluded_screen = 0;

  // From the log.
  std::int16_t imported_count = 0;
  std::int16_t exported_count = 0;
  FixedText<23> transfer_stamp;  // "14:05 on 01-03-94"
  FixedText<15> date_pattern;    // today as the log writes it
  // The publications of a type I log, in the order of the log, at most
  // TransferSummary::kMaxPublications; they stay where the summary holds
  // them, which outlives the screens.
  std::span<const FixedText<60>> publications;

  // From the clock: the day taken as today, whose weekday chooses the
  // style of screen number 0, and the time of day of the template.
  CalendarDay today{kFirstDosYear, 1, 1, 2};  // a Tuesday, until the run sets it
  TimeOfDayText time_of_day;
};

}  // namespace xferview
