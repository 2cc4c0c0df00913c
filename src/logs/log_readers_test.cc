#include "logs/log_readers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "logs/log_reader_test_support.h"
#include "text/dos_text.h"

namespace xferview {
namespace {

int ReadConfigured(RunContext& run, LogType type) {
  run.settings.log_type = type;
  return ReadLog(run);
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
    RunContext run(platform);
    run.settings.display_mode = true;  // no not-found entry in the error log
    run.settings.log_path.Assign(kTestLogPath);
    platform.files[kTestLogPath] = kTellingLog;
    EXPECT_EQ(ReadConfigured(run, c.type), 0);
    EXPECT_EQ(platform.console.substr(0, std::string(c.console).size()), c.console);
    EXPECT_EQ(run.summary.date_pattern.view(), c.date_pattern);
    EXPECT_EQ(run.summary.transfer_found, c.found);
    EXPECT_EQ(run.summary.details.view(), c.details);
  }
}

TEST(ReadLog, AValueThatNamesNoReaderReadsAsTypePC) {
  FakePlatform platform;
  RunContext run(platform);
  run.settings.log_path.Assign(kTestLogPath);
  platform.files[kTestLogPath] = kTellingLog;
  EXPECT_EQ(ReadConfigured(run, static_cast<LogType>(9)), 0);
  EXPECT_TRUE(run.summary.transfer_found);
  EXPECT_EQ(run.summary.transfer_stamp.view(), "14:05 on 01-03-94");
  EXPECT_EQ(run.summary.details.view(), "");
}

constexpr LogType kAllTypes[] = {LogType::kT, LogType::kPC, LogType::kR, LogType::kP, LogType::kG,
                                  LogType::kI, LogType::kS,  LogType::kH, LogType::kC};

TEST(ReadLog, AnUnopenableLogReturnsOneAndLeavesTheSummaryAlone) {
  for (const LogType type : kAllTypes) {
    SCOPED_TRACE(static_cast<int>(type));
    FakePlatform platform;
    RunContext run(platform);
    run.settings.log_path.Assign("MISSING.LOG");
    run.summary.transfer_found = true;
    EXPECT_EQ(ReadConfigured(run, type), 1);
    EXPECT_TRUE(run.summary.transfer_found);
    EXPECT_TRUE(run.summary.transfer_stamp.empty());
    EXPECT_TRUE(run.summary.details.empty());
    EXPECT_EQ(platform.files.count("XFERVIEW.ERR"), 0u);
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
      RunContext run(platform);
      run.settings.display_mode = true;
      run.settings.log_path.Assign(kTestLogPath);
      platform.files[kTestLogPath] = BinaryLog(seed);
      EXPECT_EQ(ReadConfigured(run, type), 0);
      EXPECT_LE(run.summary.transfer_stamp.size(), 17u);
      EXPECT_LE(run.summary.publication_count, TransferSummary::kMaxPublications);
      EXPECT_GE(run.summary.publication_count, 0);
    }
  }
}

}  // namespace
}  // namespace xferview
