/*
 * Runs RecordHistory against a fake platform whose files are a map in memory, and checks what it
 * leaves behind. A test fills in a HistoryRun, may seed the old history in platform.files, calls
 * Record and compares the file byte for byte, so row order, quoting and CR LF endings all count.
 * The failure cases plant a fault, named by operation and path, before the call.
 */
#include "report/record_history.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

constexpr char kPath[] = "/bbs/HISTORY.CSV";
constexpr char kHeader[] = "day,network,log_type,imported,exported,last_transfer,runs\r\n";

// A run of Monday, January 3, 1994 that found 31 imported and 12 exported
// messages of MetroNet, the last at 06:18.
struct HistoryRun {
  // Sets no day, so unless a test sets chosen_day the row takes the fake platform's clock, which
  // the expected rows show to be at 1994-01-03. Of the stamp only the first five characters,
  // 06:18, reach the row.
  HistoryRun() {
    settings.history_path.Assign(kPath);
    settings.network_name.Assign("MetroNet");
    settings.log_type = LogType::kPC;
    summary.imported_count = 31;
    summary.exported_count = 12;
    summary.transfer_stamp.Assign("06:18 on 01-03-94");
    summary.transfer_found = true;
  }
  HistoryRun(const HistoryRun&) = delete;
  HistoryRun& operator=(const HistoryRun&) = delete;

  ErrorCode Record() { return RecordHistory(platform, console, settings, summary, days).code; }
  // The bytes of a file of the fake platform; "" when it is missing.
  std::string File(const std::string& path) const {
    const auto file = platform.files.find(path);
    return file == platform.files.end() ? std::string() : file->second;
  }

  // Must stay above console, which is constructed from it: members are initialised in the order
  // they are declared.
  FakePlatform platform;
  ConsoleStream console{platform};
  RunSettings settings;
  TransferSummary summary;
  std::vector<DayFigures> days;
};

TEST(RecordHistory, TheFirstRunMakesTheFile) {
  HistoryRun h;
  EXPECT_EQ(h.Record(), ErrorCode::kNone);
  EXPECT_EQ(h.File(kPath), std::string(kHeader) + "1994-01-03,MetroNet,PC,31,12,06:18,1\r\n");
  EXPECT_EQ(h.platform.console, "");
}

// The old MetroNet row has the same key as today's, so its counts are replaced, not added (31, not
// 20 + 31), while its runs go from 2 to 3. ZetaNet sorts later and must follow without a second
// row of today.
TEST(RecordHistory, RowsStayInOrderAndTheDayOfTheNetworkIsReplaced) {
  const std::string before = std::string(kHeader) +
                             "1994-01-02,MetroNet,PC,5,6,22:00,1\r\n"
                             "1994-01-03,AlphaNet,T,1,2,05:00,3\r\n"
                             "1994-01-03,MetroNet,PC,20,7,05:59,2\r\n"
                             "1994-01-03,ZetaNet,PC,8,9,04:00,1\r\n";
  HistoryRun h;
  h.platform.files[kPath] = before;
  EXPECT_EQ(h.Record(), ErrorCode::kNone);
  EXPECT_EQ(h.File(kPath), std::string(kHeader) +
                               "1994-01-02,MetroNet,PC,5,6,22:00,1\r\n"
                               "1994-01-03,AlphaNet,T,1,2,05:00,3\r\n"
                               "1994-01-03,MetroNet,PC,31,12,06:18,3\r\n"
                               "1994-01-03,ZetaNet,PC,8,9,04:00,1\r\n");
}

// Today's row goes in ahead of the first row with a later key, by day and then by network: Bnet,
// MetroNet, Nnet. Where no row is later, it is written after the loop, at the end.
TEST(RecordHistory, ANewRowGoesInItsPlace) {
  struct Case {
    const char* comment;
    std::string before;  // rows after the header
    std::string after;
  };
  const std::string kOurs = "1994-01-03,MetroNet,PC,31,12,06:18,1\r\n";
  const Case cases[] = {
      {"after the days before", "1994-01-01,MetroNet,PC,1,1,,1\r\n", "1994-01-01,MetroNet,PC,1,1,,1\r\n" + kOurs},
      {"before the days after", "1994-01-04,MetroNet,PC,1,1,,1\r\n", kOurs + "1994-01-04,MetroNet,PC,1,1,,1\r\n"},
      {"after a network of the same day before it in order", "1994-01-03,Bnet,PC,1,1,,1\r\n",
       "1994-01-03,Bnet,PC,1,1,,1\r\n" + kOurs},
      {"before a network of the same day after it", "1994-01-03,Nnet,PC,1,1,,1\r\n",
       kOurs + "1994-01-03,Nnet,PC,1,1,,1\r\n"},
      {"in an empty file", "", kOurs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    HistoryRun h;
    h.platform.files[kPath] = kHeader + c.before;
    EXPECT_EQ(h.Record(), ErrorCode::kNone);
    EXPECT_EQ(h.File(kPath), kHeader + c.after);
  }
  // A file of no bytes lacks even the header, yet is not refused as another program's: there is no
  // first line to check, and the header is written anyway.
  HistoryRun headless;
  headless.platform.files[kPath] = "";
  EXPECT_EQ(headless.Record(), ErrorCode::kNone);
  EXPECT_EQ(headless.File(kPath), kHeader + kOurs);
}

TEST(RecordHistory, RowsThatCannotBeReadAreKeptAsTheyStandAndNamedOnce) {
  HistoryRun h;
  h.platform.files[kPath] = std::string(kHeader) +
                            "1994-01-01,MetroNet,PC,1,1,,1\r\n"
                            "1994-01-02,MetroNet,PC,lots,1,,1\r\n"
                            "\r\n"
                            "hand-written note, \"quoted\" badly\n"
                            "1994-01-04,MetroNet,PC,1,1,,1\r\n";
  EXPECT_EQ(h.Record(), ErrorCode::kNone);
  EXPECT_EQ(h.File(kPath), std::string(kHeader) +
                               "1994-01-01,MetroNet,PC,1,1,,1\r\n"
                               "1994-01-02,MetroNet,PC,lots,1,,1\r\n"
                               "hand-written note, \"quoted\" badly\r\n"
                               "1994-01-03,MetroNet,PC,31,12,06:18,1\r\n"
                               "1994-01-04,MetroNet,PC,1,1,,1\r\n");
  EXPECT_EQ(h.platform.console,
            "===> History file /bbs/HISTORY.CSV: lines 3 and 5 cannot be read; they are kept as they stand.\n");
}

TEST(RecordHistory, TheNetworkNameIsUtf8AndQuotedWhereItMustBe) {
  HistoryRun h;
  // The hex escape ends at the s; a letter from a to f there would be read as part of it.
  h.settings.network_name.Assign("R\x82seau, \"Est\"");  // CP437 0x82 is é
  EXPECT_EQ(h.Record(), ErrorCode::kNone);
  EXPECT_EQ(h.File(kPath), std::string(kHeader) + "1994-01-03,\"R\xC3\xA9seau, \"\"Est\"\"\",PC,31,12,06:18,1\r\n");
}

// The chosen day wins over the clock. The first five characters of this stamp, 12/31, are no time
// of day, so last_transfer stays empty between its commas. Counts of zero still make a row.
TEST(RecordHistory, TheDayOfTheSwitchAndTheLettersOfTheLogType) {
  HistoryRun h;
  h.settings.chosen_day = MakeDay(1993, 12, 31);
  h.settings.log_type = LogType::kI;
  h.summary.imported_count = 0;
  h.summary.exported_count = 0;
  h.summary.transfer_stamp.Assign("12/31/93");  // the publications' stamp has no time
  EXPECT_EQ(h.Record(), ErrorCode::kNone);
  EXPECT_EQ(h.File(kPath), std::string(kHeader) + "1993-12-31,MetroNet,I,0,0,,1\r\n");
}

// The 30 days end with the run's day, so the first is 29 days earlier, 1993-12-05. OtherNet's row
// of that day must not count: 4 imported, not 7. The last day shows the row as rewritten, with 4 +
// 1 runs.
TEST(RecordHistory, TheChartsDaysAreThoseOfTheRunsNetworkAsTheFileNowHoldsThem) {
  HistoryRun h;
  h.platform.files[kPath] = std::string(kHeader) +
                            "1993-12-04,MetroNet,PC,9,9,,1\r\n"  // 31 days before: outside
                            "1993-12-05,MetroNet,PC,4,5,10:00,1\r\n"
                            "1993-12-05,OtherNet,PC,7,7,10:00,1\r\n"
                            "1994-01-03,MetroNet,PC,1,1,01:00,4\r\n";
  EXPECT_EQ(h.Record(), ErrorCode::kNone);
  // Stops the test on a wrong size, as front() and back() of an empty vector are undefined.
  ASSERT_EQ(h.days.size(), static_cast<std::size_t>(kChartDays));
  EXPECT_EQ(h.days.front().day, MakeDay(1993, 12, 5));
  EXPECT_TRUE(h.days.front().recorded);
  EXPECT_EQ(h.days.front().imported, 4);
  EXPECT_EQ(h.days.front().exported, 5);
  EXPECT_EQ(h.days.back().day, MakeDay(1994, 1, 3));
  EXPECT_EQ(h.days.back().imported, 31);
  EXPECT_EQ(h.days.back().runs, 5);
  int recorded = 0;
  for (const DayFigures& day : h.days) recorded += day.recorded ? 1 : 0;
  EXPECT_EQ(recorded, 2);
}

// The step prints nothing of its failure: the run order shows and logs it
// (see run/report_in_the_run_test.cc).
TEST(RecordHistory, AFailureIsError21AndTheOldFileStays) {
  const std::string before = std::string(kHeader) + "1994-01-02,MetroNet,PC,5,6,22:00,1\r\n";
  for (const char* fault : {"open", "read", "write", "finish", "commit"}) {
    SCOPED_TRACE(fault);
    HistoryRun h;
    h.platform.files[kPath] = before;
    h.days.resize(2);
    h.platform.faults.insert(std::string(fault) + " " + kPath);
    EXPECT_EQ(h.Record(), ErrorCode::kHistoryNotWritten);
    EXPECT_EQ(h.File(kPath), before);
    EXPECT_EQ(h.platform.console, "");
    EXPECT_EQ(h.days.size(), 2u);            // as they were
    EXPECT_EQ(h.platform.files.size(), 1u);  // nothing beside it, no error log
  }
  // The new file is in place, but its name may not survive a crash.
  HistoryRun h;
  // SyncFolder comes after Commit, so the file's content is not compared here, only the code and
  // the silent console.
  h.platform.faults.insert(std::string("sync-folder ") + kPath);
  EXPECT_EQ(h.Record(), ErrorCode::kHistoryNotWritten);
  EXPECT_EQ(h.platform.console, "");
}

}  // namespace
}  // namespace xferview
