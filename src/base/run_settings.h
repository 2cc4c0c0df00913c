// RunSettings: every setting of a run, from the command line and the
// configuration file. Filled by run control, then only read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/calendar_day.h"
#include "base/fixed_text.h"
#include "base/ftn_address.h"

namespace xferview {

// Which program's log is read, by the letters of configuration line 3.
// S, H and C are today's tossers: SBBSecho, hpt and CrashMail II.
enum class LogType : std::int16_t { kT = 0, kPC = 1, kR = 2, kP = 3, kG = 4, kI = 5, kS = 6, kH = 7, kC = 8 };

struct RunSettings {
  // From the command line.
  bool display_mode = false;
  std::int16_t screen_number = 0;
  std::int16_t excluded_screen = 0;
  FixedText<4> forum_number{"0"};
  bool import_wanted = true;
  bool screens_wanted = true;
  FixedText<127> configuration_path;
  FixedText<127> program_directory;  // ends with its separator, or is empty
  // The day taken as today by the /D switch; without it the clock's.
  std::optional<CalendarDay> chosen_day;
  FixedText<127> day_switch;  // the /D switch as given, named when refused
  // The long options' files, or nullptr when not asked for. They point
  // into the command line, which lasts the run, so that a long path is
  // never cut to another file's name.
  const char* html_path = nullptr;      // --html: the bulletin as a web page
  const char* json_path = nullptr;      // --json: the run's summary; "-" for standard output
  const char* template_path = nullptr;  // --template: the sysop's own screen
  const char* utf8_path = nullptr;      // --utf8: the ANSI bulletin in UTF-8
  const char* metrics_path = nullptr;   // --metrics: the run's figures for Prometheus
  bool dry_run = false;                 // --dry-run: the whole run, with nothing written and no UTI program run

  // From the long options; a path is refused, never cut, when it is longer.
  static constexpr std::size_t kLongPathCapacity = 1023;
  static constexpr int kDefaultStatsDays = 30;
  FixedText<kLongPathCapacity> history_path;  // --history; empty: no history kept
  FixedText<kLongPathCapacity> stats_path;    // --stats; given: the run prints the history alone
  int stats_days = kDefaultStatsDays;         // --days
  // --quiet-after: a link without mail for longer is named; 0: never.
  int quiet_after_hours = 0;
  FixedText<kLongPathCapacity + 16> refused_option;  // a long option refused, as given
  // --packet: the tosser's local inbound, into which the report goes as a
  // packet in place of the UTI programs; nullptr: the UTI programs.
  const char* packet_folder = nullptr;
  std::optional<FtnAddress> board_address;  // --address
  static constexpr std::size_t kAreaTagCapacity = 60;
  FixedText<kAreaTagCapacity> area_tag;  // --area; empty: the report is a netmail
  FixedText<127> addressee{"Sysop"};     // --to

  // From the configuration file.
  LogType log_type = LogType::kPC;
  FixedText<9> hub_name;
  FixedText<127> local_inbound;  // type H: the folder of hpt's LocalInbound, as its log names it
  char dialect_letter = '\0';
  FixedText<24> bbs_name;
  FixedText<24> network_name;
  FixedText<127> log_path;
  FixedText<127> ascii_news_path;
  FixedText<127> ansi_news_path;
};

// An area tag as --area takes it: letters, digits and signs, no blank nor
// control character, and no longer than the settings hold.
inline bool IsAreaTag(std::string_view tag) {
  return !tag.empty() && tag.size() <= RunSettings::kAreaTagCapacity &&
         std::all_of(tag.begin(), tag.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

}  // namespace xferview
