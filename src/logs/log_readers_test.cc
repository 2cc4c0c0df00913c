#include "logs/log_readers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "logs/log_reader_test_support.h"
#include "text/dos_text.h"
#include "text/text_search.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

LogReading ReadConfigured(FakePlatform& platform, RunSettings& settings, LogType type) {
  settings.log_type = type;
  return ReadOn(platform, settings, ReadLog);
}

// A log that each reader reads in its own way, so that the summary tells
// which reader ran.
const char kTellingLog[] =
    "01-03-94  14:05  Export to hub\r\n"
    "  POSTLINK Done.\r\n";

struct DispatchCase {
  LogType type;
  const char* console;  // what the reader prints before it opens the log
  const char* date_pattern;
  bool found;
  const char* details;
};

TEST(ReadLog, EachLogTypeRunsItsOwnReader) {
  const DispatchCase cases[] = {
      {LogType::kT, "===> Collecting information from MAIL.LOG on 94-01-03\n", "01-03-94", false, ""},
      // The export line opens a section that runs to the end of the file.
      {LogType::kPC, "===> Collecting information from MAIL.LOG\n", "01-03-94", true, ""},
      {LogType::kR, "===> Collecting information from MAIL.LOG\n", "01/03/94", false, ""},
      {LogType::kP, "===> Collecting information from MAIL.LOG\n", "01-03-94", true,
       "      Packed 0 channels.\n      Skipped packing 0 channels.\n"},
      {LogType::kG, "===> Collecting information from MAIL.LOG\n===> Looking for transfers with Hub \n",
       "01/03/94", false, ""},
      {LogType::kI, "===> Collecting information from MAIL.LOG\n===> Looking for publications updated today.\n",
       "01/03/94", false, ""},
      // Today's tossers know none of these lines; their readers leave the
      // date pattern in the form of type PC.
      {LogType::kS, "===> Collecting information from MAIL.LOG\n", "01-03-94", false, ""},
      {LogType::kH, "===> Collecting information from MAIL.LOG\n", "01-03-94", false, ""},
      {LogType::kC, "===> Collecting information from MAIL.LOG\n", "01-03-94", false, ""},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    FakePlatform platform;
    RunSettings settings;
    settings.log_path.Assign(kTestLogPath);
    platform.files[kTestLogPath] = kTellingLog;
    const LogReading reading = ReadConfigured(platform, settings, c.type);
    EXPECT_FALSE(reading.failure.failed());
    EXPECT_EQ(platform.console.substr(0, std::string(c.console).size()), c.console);
    EXPECT_EQ(reading.summary.date_pattern.view(), c.date_pattern);
    EXPECT_EQ(reading.summary.transfer_found, c.found);
    EXPECT_EQ(reading.summary.details.view(), c.details);
  }
}

TEST(ReadLog, AValueThatNamesNoReaderReadsAsTypePC) {
  FakePlatform platform;
  RunSettings settings;
  settings.log_path.Assign(kTestLogPath);
  platform.files[kTestLogPath] = kTellingLog;
  const LogReading reading = ReadConfigured(platform, settings, static_cast<LogType>(9));
  EXPECT_FALSE(reading.failure.failed());
  EXPECT_TRUE(reading.summary.transfer_found);
  EXPECT_EQ(reading.summary.transfer_stamp.view(), "14:05 on 01-03-94");
  EXPECT_EQ(reading.summary.details.view(), "");
}

constexpr LogType kAllTypes[] = {LogType::kT, LogType::kPC, LogType::kR, LogType::kP, LogType::kG,
                                  LogType::kI, LogType::kS,  LogType::kH, LogType::kC};

TEST(ReadLog, AnUnopenableLogIsErrorEightWithTheDatePatternAlone) {
  const struct {
    LogType type;
    const char* date_pattern;  // in the log's own form: not remade after a failure
  } cases[] = {
      {LogType::kT, "94-01-03"},   {LogType::kPC, "01-03-94"},       {LogType::kR, "01/03/94"},
      {LogType::kP, "01-03-94"},   {LogType::kG, "01/03/94"},        {LogType::kI, "01/03/94"},
      {LogType::kS, "1994-01-03"}, {LogType::kH, "Mon 03 Jan 1994"}, {LogType::kC, "03-Jan-94"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    FakePlatform platform;
    RunSettings settings;
    settings.log_path.Assign("MISSING.LOG");
    const LogReading reading = ReadConfigured(platform, settings, c.type);
    EXPECT_EQ(reading.failure.code, ErrorCode::kLogNotOpened);
    EXPECT_FALSE(reading.summary.transfer_found);
    EXPECT_TRUE(reading.summary.transfer_stamp.empty());
    EXPECT_TRUE(reading.summary.details.empty());
    EXPECT_EQ(reading.summary.date_pattern.view(), c.date_pattern);
    EXPECT_TRUE(platform.files.empty());
  }
}

// Bytes of every value, NULs, lone CRs, lines longer than 127 characters
// and today's dates in every form, from a fixed pseudo-random sequence.
std::string BinaryLog(std::uint32_t seed) {
  const std::string pieces[] = {"01-03-94", "01/03/94", "94-01-03", "Export", "Import", "EXPORT started",
                                "IMPORT started", "POSTLINK Done.", "Exported", "\r\n", "\n", "\r",
                                "1994-01-03 04:15:02 ", "----------  Mon 03 Jan 1994", "4 04:15:02  ",
                                "= 03-Jan-94 04:15:02 ", "Statistics", " exported:  ", "Imported messages: ",
                                "SBBSecho (PID 1) exiting with error level 0, EchoMail(", " imported, "};
  std::string log;
  std::uint32_t state = seed;
  for (int i = 0; i < 4000; ++i) {
    state = state * 1664525u + 1013904223u;
    const std::uint32_t pick = state >> 24;
    const char byte = static_cast<char>(state >> 16);
    if (pick < 40) {
      log += pieces[pick % std::size(pieces)];
    } else if (byte != kCtrlZ) {  // which would end the file early
      log += byte;
    }
  }
  return log;
}

TEST(ReadLog, BinaryLogsAreReadWithoutHarm) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    for (const LogType type : kAllTypes) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " type " << static_cast<int>(type));
      FakePlatform platform;
      RunSettings settings;
      settings.log_path.Assign(kTestLogPath);
      platform.files[kTestLogPath] = BinaryLog(seed);
      const LogReading reading = ReadConfigured(platform, settings, type);
      EXPECT_FALSE(reading.failure.failed());
      EXPECT_LE(reading.summary.transfer_stamp.size(), 17u);
      EXPECT_LE(reading.summary.publication_count, TransferSummary::kMaxPublications);
      EXPECT_GE(reading.summary.publication_count, 0);
    }
  }
}

// A log of lines built from the words every reader looks for, today's
// dates in every form and other days', empty lines alone and in runs, and
// lines longer than a piece, from a fixed pseudo-random sequence.
std::string TextLog(std::uint32_t seed) {
  const std::string words[] = {"01-03-94", "01/03/94", "94-01-03", "1994-01-03 14:05:09 ", "01/02/94",
                               "----------  Mon 03 Jan 1994, hpt", "= 03-Jan-94 14:05:09 ", "- 02-Jan-94 ",
                               "Export", "Import", "EXPORT started", "IMPORT started", "EXPORT completed",
                               "IMPORT completed", ">>>", "POSTLINK Done.", "Exported", "Imported", "NORTH",
                               " 12 messages exported", "Messages Imported ...... 7", "EXPORT Facility Done",
                               "ERROR ", "Statistics", "netMail: 3", "Written messages:      2",
                               "SBBSecho (PID 1) exiting with error level 0, EchoMail(4 imported, 2 exported)",
                               "* ", " ", "x", "14:05", std::string(130, '.')};
  std::string log;
  std::uint32_t state = seed;
  const auto next = [&state](std::uint32_t limit) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % limit;
  };
  while (log.size() < 6000) {
    if (next(8) == 0) {
      log += std::string(next(3) + 1, '\n');  // empty lines
      continue;
    }
    for (std::uint32_t word = next(4); word-- > 0;) log += words[next(std::size(words))];
    log += next(5) == 0 ? "\n" : "\r\n";
  }
  return log;
}

// What a reader found, every field of the summary, and what it printed.
std::string WhatWasRead(const TransferSummary& summary, const FakePlatform& platform) {
  std::string read = platform.console + "|" + std::to_string(summary.exported_count) + "|" +
                     std::to_string(summary.imported_count) + "|" + std::string(summary.transfer_stamp.view()) +
                     "|" + std::string(summary.details.view()) + "|" + (summary.details_full ? "full" : "") + "|" +
                     std::string(summary.date_pattern.view()) + "|" + (summary.transfer_found ? "found" : "") +
                     "|" + std::to_string(summary.publication_count);
  for (const auto& publication : summary.publications) read += "|" + std::string(publication.view());
  return read;
}

// One way of reading a log: the search of the bytes in hand or line by
// line, the processor's newer instructions or not, and the file read in
// small pieces or lent in blocks of a size.
struct WayOfReading {
  const char* name;
  bool search_in_buffer;
  bool newer_instructions;
  std::size_t lent_block_size;  // 0: read 7 bytes at a time
};

std::string ReadWay(LogType type, const std::string& log, const WayOfReading& way) {
  AllowSearchInBuffer(way.search_in_buffer);
  AllowNewerInstructions(way.newer_instructions);
  FakePlatform platform;
  platform.lent_block_size = way.lent_block_size;
  RunSettings settings;
  settings.hub_name.Assign("NORTH");
  settings.log_path.Assign(kTestLogPath);
  platform.files[kTestLogPath] = log;
  const LogReading reading = ReadConfigured(platform, settings, type);
  AllowSearchInBuffer(true);
  AllowNewerInstructions(true);
  return std::to_string(static_cast<int>(reading.failure.code)) + "|" + WhatWasRead(reading.summary, platform);
}

// Every reader finds in a log what it finds when it reads line by line
// and tests each line: its passes over the lines of other days, searched
// in the buffer, skip nothing that counts, whichever way the bytes come.
TEST(ReadLog, EveryReaderReadsAsLineByLine) {
  const WayOfReading kPlain{"line by line", false, false, 0};
  const WayOfReading kFastWays[] = {{"searched, newer instructions, read in pieces", true, true, 0},
                                    {"searched, older instructions, lent in blocks of 7", true, false, 7},
                                    {"searched, newer instructions, lent in blocks of 4096", true, true, 4096}};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    for (const std::string& log : {TextLog(seed), BinaryLog(seed)}) {
      for (const LogType type : kAllTypes) {
        const std::string plain = ReadWay(type, log, kPlain);
        for (const WayOfReading& way : kFastWays) {
          ASSERT_EQ(ReadWay(type, log, way), plain)
              << "seed " << seed << " type " << static_cast<int>(type) << ", " << way.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace xferview
// clang-format on
