#include "report/post_report_message.h"

#include <cstdint>
#include <limits>

#include "logs/date_texts.h"
#include "report/report_body.h"
#include "text/dos_text.h"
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
using ProgramFileName = FixedText<decltype(RunSettings::program_directory)::kCapacity + sizeof("UTIHIGH.NUM") - 1>;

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

// The date of the header in the form of the date pattern. The report is
// posted at the clock's date and time, also when /D took another day as
// today.
FixedText<8> PostingDate(Platform& platform, const RunSettings& settings, const TransferSummary& summary) {
  const DateText& pattern = summary.date_pattern;
  if (!settings.chosen_day) return FixedText<8>(pattern.view());
  constexpr std::size_t kSeparatorAt = 2;  // 01-03-94, 01/03/94
  const char separator = pattern.size() > kSeparatorAt ? pattern.view()[kSeparatorAt] : '-';
  DateText clock_date;
  MakeDatePattern(DayOf(platform.ReadClock()), clock_date, separator);
  return FixedText<8>(clock_date.view());
}

// Runs a UTI program with the forum number and the full name of a file, and
// waits for it. Error 12 when it cannot be run at all; `failed` when it ends
// with any status but 0. Either failure carries the program's status.
Failure RunUti(Platform& platform, const RunSettings& settings, const char* program, const ProgramFileName& file,
               ErrorCode failed) {
  // Handed over as separate arguments, never through a shell: a forum number
  // such as "1;rm" reaches the program as it stands.
  const char* const arguments[] = {program, settings.forum_number.c_str(), file.c_str(), nullptr};
  const int status = platform.RunChild(program, arguments);
  if (status == 0) return Failure{};
  Failure failure = FailureOf(status == kChildNotStarted ? ErrorCode::kUtiNotRun : failed);
  failure.child_status = status;
  failure.reason.Assign(program);
  return failure;
}

// The number at the start of the first line of UTIHIGH.NUM into `highest`;
// an empty file gives 0. Error 10 when the file cannot be opened or read.
Failure ReadHighNumber(Platform& platform, const ProgramFileName& path, std::int32_t& highest) {
  // Never through a symbolic link planted in the program directory.
  auto source = platform.OpenForReading(path.c_str(), Links::kRefuse);
  if (source == nullptr) return FailureOf(ErrorCode::kHighNumberNotOpened);
  DosTextReader file(std::move(source));
  TextLine first;
  file.ReadLine(first);  // at the end of the file the line is empty
  if (file.failed()) return FailureOf(ErrorCode::kHighNumberNotOpened);
  highest = ReadNumber(first.View());
  return Failure{};
}  // closes UTIHIGH.NUM

// The number after the forum's highest. The highest 32-bit number has no
// next one; it stays, and UTIIMPRT decides what to do with it.
std::int32_t NextMessageNumber(std::int32_t highest) {
  return highest == std::numeric_limits<std::int32_t>::max() ? highest : highest + 1;
}

}  // namespace

Failure PostReportMessage(Platform& platform, TextStream& console, const RunSettings& settings,
                          const TransferSummary& summary, const char* subject, const char* details,
                          const char* silent_since) {
  if (!settings.import_wanted) return Failure{};
  if (details == nullptr) details = "";

  ReportHeader header;
  header.subject.Assign(ReportSubject(settings, subject));
  header.date = PostingDate(platform, settings, summary);
  MakeTimeOfDay(platform, header.time);

  const ProgramFileName message_path = InProgramDirectory(settings, kMessageFileName);
  const ProgramFileName high_number_path = InProgramDirectory(settings, kHighNumberFileName);
  {
    // Never through a symbolic link: a link planted in the program
    // directory would have a run as root truncate the file it names.
    auto sink = platform.OpenForWriting(message_path.c_str(), WriteMode::kTruncate, Links::kRefuse);
    if (sink == nullptr) return FailureOf(ErrorCode::kMessageFileNotCreated);
    DosFileStream message(std::move(sink));
    WriteAddressLines(message, header);
    // On disk before UTIHIGH.EXE runs, and left there if it fails.
    if (!message.Flush()) return FailureOf(ErrorCode::kMessageFileNotCreated);

    XFERVIEW_PRINT(console, "===> Collecting high message number from forum number %s\n",
                   settings.forum_number.c_str());
    // A number left by an earlier run must not pass for this one's.
    if (!platform.DeleteFile(high_number_path.c_str())) return FailureOf(ErrorCode::kHighNumberNotOpened);
    Failure failure = RunUti(platform, settings, kUtiHighProgram, high_number_path, ErrorCode::kUtiHighFailed);
    if (failure.failed()) return failure;
    std::int32_t highest = 0;
    failure = ReadHighNumber(platform, high_number_path, highest);
    if (failure.failed()) return failure;
    header.message_number = NextMessageNumber(highest);
    platform.DeleteFile(high_number_path.c_str());  // one that stays is overwritten next time

    WriteNumberedLines(message, header);
    WriteReportBody(message, settings, summary, details, silent_since);
    // UTIIMPRT.EXE is never started on a message with lines missing.
    if (!message.Finish()) return FailureOf(ErrorCode::kMessageFileNotCreated);
  }

  XFERVIEW_PRINT(console, "===> Importing message number %d \n", static_cast<int>(header.message_number));
  const Failure failure = RunUti(platform, settings, kUtiImportProgram, message_path, ErrorCode::kUtiImportFailed);
  if (failure.failed()) return failure;
  platform.DeleteFile(message_path.c_str());  // a file that stays is left without a message
  return Failure{};
}

}  // namespace xferview
