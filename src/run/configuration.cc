#include "run/configuration.h"

#include <optional>
#include <string>

#include "logs/log_readers.h"
#include "run/error_report.h"
#include "text/dos_text.h"
#include "text/number_reading.h"

namespace xferview {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The type of value line 3, or nothing when its first letter names none.
std::optional<LogType> KnownLogTypeOf(std::string_view line) {
  const char first = line.empty() ? '\0' : line[0];
  const char second = line.size() > 1 ? line[1] : '\0';
  switch (first) {
    case 'P':
    case 'p': return second == 'C' || second == 'c' ? LogType::kPC : LogType::kP;
    case 'T':
    case 't': return LogType::kT;
    case 'R':
    case 'r': return LogType::kR;
    case 'G':
    case 'g': return LogType::kG;
    case 'I':
    case 'i': return LogType::kI;
    case 'S':
    case 's': return LogType::kS;
    case 'H':
    case 'h': return LogType::kH;
    case 'C':
    case 'c': return LogType::kC;
    default: return std::nullopt;
  }
}

// Printable ASCII as it stands, any other byte as "?", on standard error.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  return shown;
}

// A letter that names no type reads the log as type PC, as it always did;
// a sysop who wrote "binkd" or "X" learns it here rather than from a log
// read by the wrong rules.
void WarnUnknownLogType(RunContext& run, const char* path, std::string_view line) {
  const std::string_view letter = line.substr(0, line.empty() ? 0 : 1);
  run.platform.WriteStandardError("xferview: " + Shown(path) + ": the log type letter \"" + Shown(letter) +
                                  "\" of value line 3 (\"" + Shown(line) + "\") is none of " + KnownLogTypeLetters() +
                                  "; read as PC\n");
}

// The second word of a line split at blanks, tabs and line ends.
std::string_view SecondWord(std::string_view line) {
  std::size_t at = 0;
  for (int word = 0; word < 2; ++word) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (word == 1) return line.substr(start, at - start);
  }
  return {};
}

void TakeValueLine(RunContext& run, const char* path, int number, const TextLine& line) {
  RunSettings& settings = run.settings;
  switch (number) {
    case 3: {
      const std::optional<LogType> type = KnownLogTypeOf(line.View());
      if (!type) WarnUnknownLogType(run, path, line.Text());
      settings.log_type = type.value_or(LogType::kPC);
      if (settings.log_type == LogType::kG) settings.hub_name.Assign(SecondWord(line.View()));
      if (settings.log_type == LogType::kH) settings.local_inbound.Assign(SecondWord(line.View()));
      return;
    }
    case 4:
      if (!settings.display_mode) settings.screen_number = ReadNumber16(line.View());
      return;
    case 5:
      // A blank line gives its line end as the letter, and so plain @-codes.
      // Display mode always shows the ANSI rendering (set after the reading).
      settings.dialect_letter = line.chars[0];
      return;
    case 6: settings.bbs_name.Assign(line.Text()); return;
    case 7: settings.network_name.Assign(line.Text()); return;
    case 8: settings.log_path.Assign(line.Text()); return;
    case 9: settings.ascii_news_path.Assign(line.Text()); return;
    case 10: settings.ansi_news_path.Assign(line.Text()); return;
    default: return;  // lines 1 and 2 are reserved
  }
}

}  // namespace

std::int16_t ReadConfiguration(RunContext& run, const char* path) {
  auto source = run.platform.OpenForReading(path);
  if (source == nullptr) FailRun(run, ErrorCode::kConfigurationNotOpened);
  XFERVIEW_PRINT(run.console, "\n===>  Collecting configuration information from %s\n", path);
  DosTextReader reader(std::move(source));
  TextLine line;
  int taken = 0;
  while (reader.ReadLine(line)) {
    if (line.chars[0] == ';') continue;               // a comment only with ";" in column 0
    if (taken == kConfigurationValueLines) continue;  // later lines are dropped
    TakeValueLine(run, path, ++taken, line);
  }
  // A file that could not be read to its end is as good as none.
  if (reader.failed()) FailRun(run, ErrorCode::kConfigurationNotOpened);
  if (run.settings.display_mode) run.settings.dialect_letter = 'A';
  return static_cast<std::int16_t>(taken);
}

}  // namespace xferview
