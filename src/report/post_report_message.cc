#include "report/post_report_message.h"

#include <cstdint>
#include <limits>

#include "logs/date_texts.h"
#include "text/dos_text.h"
#include "run/error_report.h"
#include "text/number_reading.h"

namespace xferview {

namespace {

// The head of the message: lines 1 to 11 of MSG.TXT.
struct ReportHeader {
  FixedText<31> to{"SYSOP"};
  FixedText<31> from{"XFERVIEW"};
  FixedText<25> subject;
  std::int32_t message_number = 0;
  std::int32_t second_number = 0;
  FixedText<8> date;
  TimeOfDayText time;
  FixedText<8> status{"PRIVATE"};
  char first_flag = 'N';
  char second_flag = 'N';
  FixedText<10> text_marker{"TEXT:"};
};

// The full name of a file in the program directory: the directory and the
// name joined with nothing between them. UTIHIGH.NUM is the longer name.
using ProgramFileName =
    FixedText<decltype(RunSettings::program_directory)::kCapacity + sizeof("UTIHIGH.NUM") - 1>;

ProgramFileName InProgramDirectory(const RunSettings& settings, const char* name) {
  ProgramFileName path(settings.program_directory.view());
  path.Append(name);
  return path;
}

// Lines 1 to 3, all that UTIHIGH.EXE may find in the file while it runs.
void WriteAddressLines(TextStream& message, const ReportHeader& header) {
  XFERVIEW_PRINT(message, "%s\n%s\n%s\n", header.to.c_str(), header.from.c_str(), header.subject.c_str());
}

// Lines 4 to 11, once the message number is known.
void WriteNumberedLines(TextStream& message, const ReportHeader& header) {
  XFERVIEW_PRINT(message, "%ld\n%ld\n", static_cast<long>(header.message_number),
                 static_cast<long>(header.second_number));
  XFERVIEW_PRINT(message, "%s\n%s\n%s\n%c\n%c\n%s\n", header.date.c_str(), header.time.c_str(),
                 header.status.c_str(), header.first_flag, header.second_flag, header.text_marker.c_str());
}

// The body of a mail log: the counts, then the log lines that the reader
// picked up, or a line saying there were none.
void WriteTransferBody(TextStream& message, const RunContext& run, const char* details) {
  const RunSettings& settings = run.settings;
  const TransferSummary& summary = run.summary;
  XFERVIEW_PRINT(message, "  XFERVIEW has found that:\n");
  XFERVIEW_PRINT(message, "      %-6d messages were exported and\n", summary.exported_count);
  XFERVIEW_PRINT(message, "      %-6d messages were imported\n", summary.imported_count);
  XFERVIEW_PRINT(message, "  to/from %s today.\n\n  The following messages also appeared in %s:\n",
                 settings.network_name.c_str(), settings.log_path.c_str());
  if (details[0] != '\0') {
    XFERVIEW_PRINT(message, "%s\n", details);
  } else {
    XFERVIEW_PRINT(message, "                 -- NONE FOUND --\n");
  }
}

// The body of a publications log: the date, then the publication line that
// the reader kept, printed even when it is empty.
void WritePublicationsBody(TextStream& message, const RunContext& run, const char* details) {
  XFERVIEW_PRINT(message, "  XFERVIEW has found that:\n");
  XFERVIEW_PRINT(message, "      On %s, the following publications were\n", run.summary.date_pattern.c_str());
  XFERVIEW_PRINT(message, "      imported to PAGEHALL door by IMPORT.EXE:\n");
  XFERVIEW_PRINT(message, "%s\n", details);
}

// The date of the header in the form of the date pattern. The report is
// posted at the clock's date and time, also when /D took another day as
// today.
FixedText<8> PostingDate(RunContext& run) {
  const DateText& pattern = run.summary.date_pattern;
  if (!run.settings.chosen_day) return FixedText<8>(pattern.view());
  constexpr std::size_t kSeparatorAt = 2;  // 01-03-94, 01/03/94
  const char separator = pattern.size() > kSeparatorAt ? pattern.view()[kSeparatorAt] : '-';
  DateText clock_date;
  MakeDatePattern(DayOf(run.platform.ReadClock()), clock_date, separator);
  return FixedText<8>(clock_date.view());
}

// Runs a UTI program with the forum number and the full name of a file, and
// waits for it. Error 12 when it cannot be run at all; `failed` when it ends
// with any status but 0.
void RunUti(RunContext& run, const char* program, const ProgramFileName& file, ErrorCode failed) {
  // Handed over as separate arguments, never through a shell: a forum number
  // such as "1;rm" reaches the program as it stands.
  const char* const arguments[] = {program, run.settings.forum_number.c_str(), file.c_str(), nullptr};
  run.last_child_status = run.platform.RunChild(program, arguments);
  if (run.last_child_status == kChildNotStarted) {
    FailRun(run, ErrorCode::kUtiNotRun);
  } else if (run.last_child_status != 0) {
    FailRun(run, failed);
  }
}

// The number at the start of the first line of UTIHIGH.NUM; an empty file
// gives 0. Error 10 when the file cannot be opened or read.
std::int32_t ReadHighNumber(RunContext& run, const ProgramFileName& path) {
  // Never through a symbolic link planted in the program directory.
  auto source = run.platform.OpenForReading(path.c_str(), Links::kRefuse);
  if (source == nullptr) FailRun(run, ErrorCode::kHighNumberNotOpened);
  DosTextReader file(std::move(source));
  TextLine first;
  file.ReadLine(first);  // at the end of the file the line is empty
  if (file.failed()) FailRun(run, ErrorCode::kHighNumberNotOpened);
  return ReadNumber(first.View());
}  // closes UTIHIGH.NUM

// The number after the forum's highest. The highest 32-bit number has no
// next one; it stays, and UTIIMPRT decides what to do with it.
std::int32_t NextMessageNumber(std::int32_t highest) {
  return highest == std::numeric_limits<std::int32_t>::max() ? highest : highest + 1;
}

}  // namespace

void PostReportMessage(RunContext& run, const char* subject, const char* details) {
  const RunSettings& settings = run.settings;
  if (!settings.import_wanted) return;
  if (details == nullptr) details = "";

  const bool publications = settings.log_type == LogType::kI;
  ReportHeader header;
  header.subject.Assign(publications ? "IMPORT REPORT" : subject);
  header.date = PostingDate(run);
  MakeTimeOfDay(run.platform, header.time);

  const ProgramFileName message_path = InProgramDirectory(settings, kMessageFileName);
  const ProgramFileName high_number_path = InProgramDirectory(settings, kHighNumberFileName);
  {
    // Never through a symbolic link: a link planted in the program
    // directory would have a run as root truncate the file it names.
    auto sink = run.platform.OpenForWriting(message_path.c_str(), WriteMode::kTruncate, Links::kRefuse);
    if (sink == nullptr) FailRun(run, ErrorCode::kMessageFileNotCreated);
    DosFileStream message(std::move(sink));
    WriteAddressLines(message, header);
    // On disk before UTIHIGH.EXE runs, and left there if it fails.
    if (!message.Flush()) FailRun(run, ErrorCode::kMessageFileNotCreated);

    XFERVIEW_PRINT(run.console, "===> Collecting high message number from forum number %s\n",
                   settings.forum_number.c_str());
    // A number left by an earlier run must not pass for this one's.
    if (!run.platform.DeleteFile(high_number_path.c_str())) FailRun(run, ErrorCode::kHighNumberNotOpened);
    RunUti(run, kUtiHighProgram, high_number_path, ErrorCode::kUtiHighFailed);
    header.message_number = NextMessageNumber(ReadHighNumber(run, high_number_path));
    run.platform.DeleteFile(high_number_path.c_str());  // one that stays is overwritten next time

    WriteNumberedLines(message, header);
    if (publications) {
      WritePublicationsBody(message, run, details);
    } else {
      WriteTransferBody(message, run, details);
    }
    // UTIIMPRT.EXE is never started on a message with lines missing.
    if (!message.Finish()) FailRun(run, ErrorCode::kMessageFileNotCreated);
  }

  XFERVIEW_PRINT(run.console, "===> Importing message number %d \n", static_cast<int>(header.message_number));
  RunUti(run, kUtiImportProgram, message_path, ErrorCode::kUtiImportFailed);
  run.platform.DeleteFile(message_path.c_str());  // a file that stays is left without a message
}

}  // namespace xferview
