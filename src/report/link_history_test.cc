#include "report/link_history.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

constexpr char kPath[] = "/bbs/HISTORY.CSV";
constexpr char kHeader[] = "day,network,log_type,imported,exported,last_transfer,runs\r\n";

// A run of Monday, January 3, 1994 at 14:30 for MetroNet; the fake's zone
// is UTC.
struct LinkRun {
  LinkRun() {
    settings.history_path.Assign(kPath);
    settings.network_name.Assign("MetroNet");
  }
  // Today's transfer: 31 imported and 12 exported, the last at 06:18.
  void FindToday() {
    summary.imported_count = 31;
    summary.exported_count = 12;
    summary.transfer_stamp.Assign("06:18 on 01-03-94");
    summary.transfer_found = true;
  }
  ErrorCode Read() { return ReadLinkHistory(platform, settings, summary, history).code; }

  FakePlatform platform;
  RunSettings settings;
  TransferSummary summary;
  LinkHistory history;
};

// Rows of MetroNet on several days, and of other networks that never count.
const std::string kRows = std::string(kHeader) +
                          "1993-12-04,MetroNet,PC,1000,2000,09:00,1\r\n"  // 30 days before: outside both
                          "1993-12-05,MetroNet,PC,100,200,09:00,1\r\n"    // 29 days before: the 30 days
                          "1993-12-28,MetroNet,PC,10,20,23:10,1\r\n"      // 6 days before: both
                          "1993-12-29,AlphaNet,T,7,7,23:50,1\r\n"
                          "1993-12-30,MetroNet,PC,1,2,08:05,2\r\n"
                          "1993-12-31,Metronet,PC,9,9,12:00,1\r\n"  // another network: case counts
                          "not a row\r\n"
                          "1994-01-03,MetroNet,PC,5,5,04:00,1\r\n";

TEST(LinkHistory, AddsUpTheLastSevenAndThirtyDaysOfTheNetwork) {
  LinkRun run;
  run.platform.files[kPath] = kRows;
  EXPECT_EQ(run.Read(), ErrorCode::kNone);
  EXPECT_EQ(run.history.last_7_days.imported, 10 + 1 + 5);
  EXPECT_EQ(run.history.last_7_days.exported, 20 + 2 + 5);
  EXPECT_EQ(run.history.last_30_days.imported, 100 + 10 + 1 + 5);
  EXPECT_EQ(run.history.last_30_days.exported, 200 + 20 + 2 + 5);
  ASSERT_TRUE(run.history.last_transfer);
  EXPECT_EQ(LastTransferText(*run.history.last_transfer), "1994-01-03 04:00");
}

// The run's own figures stand in for the file's row of its day, as its
// record will make them.
TEST(LinkHistory, TodaysTransferReplacesTheRowOfItsDay) {
  LinkRun run;
  run.platform.files[kPath] = kRows;
  run.FindToday();
  EXPECT_EQ(run.Read(), ErrorCode::kNone);
  EXPECT_EQ(run.history.last_7_days.imported, 10 + 1 + 31);
  EXPECT_EQ(run.history.last_30_days.exported, 200 + 20 + 2 + 12);
  EXPECT_EQ(LastTransferText(*run.history.last_transfer), "1994-01-03 06:18");

  LinkRun first;  // no file yet: the run's day alone
  first.FindToday();
  EXPECT_EQ(first.Read(), ErrorCode::kNone);
  EXPECT_EQ(first.history.last_30_days.imported, 31);
  EXPECT_EQ(LastTransferText(*first.history.last_transfer), "1994-01-03 06:18");
}

TEST(LinkHistory, TheLastTransferIsTheLatestOfAnyDay) {
  const struct {
    std::string rows;
    std::string last;
  } cases[] = {
      {"1993-12-30,MetroNet,PC,1,2,08:05,1\r\n1993-12-29,MetroNet,PC,1,2,23:59,1\r\n", "1993-12-30 08:05"},
      {"1993-12-30,MetroNet,PC,1,2,08:05,1\r\n1993-12-30,MetroNet,PC,1,2,07:59,1\r\n", "1993-12-30 08:05"},
      // A day without a time (a log of publications) counts from its last minute.
      {"1993-12-30,MetroNet,I,1,0,,1\r\n", "1993-12-30 23:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    LinkRun run;
    run.platform.files[kPath] = kHeader + c.rows;
    EXPECT_EQ(run.Read(), ErrorCode::kNone);
    ASSERT_TRUE(run.history.last_transfer);
    EXPECT_EQ(LastTransferText(*run.history.last_transfer), c.last);
  }
  LinkRun never;  // a network the file has no row of
  never.platform.files[kPath] = std::string(kHeader) + "1993-12-30,AlphaNet,PC,1,2,08:05,1\r\n";
  EXPECT_EQ(never.Read(), ErrorCode::kNone);
  EXPECT_FALSE(never.history.last_transfer);
}

TEST(LinkHistory, AFileThatCannotBeReadIsError21) {
  for (const char* fault : {"open", "read"}) {
    SCOPED_TRACE(fault);
    LinkRun run;
    run.platform.files[kPath] = kRows;
    run.platform.faults = {std::string(fault) + " " + kPath};
    EXPECT_EQ(run.Read(), ErrorCode::kHistoryNotWritten);
  }
}

// Silent once the last transfer lies more than the hours before the clock:
// 48 hours before 14:30 on January 3 is 14:30 on January 1.
TEST(LinkHistory, SilentAfterMoreThanTheHours) {
  const struct {
    std::string last_transfer;
    int seconds;  // of the clock's minute
    bool silent;
  } cases[] = {
      {"1994-01-01,MetroNet,PC,1,1,14:30,1\r\n", 0, false},
      {"1994-01-01,MetroNet,PC,1,1,14:30,1\r\n", 1, true},
      {"1994-01-01,MetroNet,PC,1,1,14:29,1\r\n", 0, true},
      {"1994-01-02,MetroNet,PC,1,1,00:00,1\r\n", 59, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_transfer + std::to_string(c.seconds));
    LinkRun run;
    run.platform.files[kPath] = kHeader + c.last_transfer;
    run.platform.seconds = c.seconds;
    EXPECT_EQ(run.Read(), ErrorCode::kNone);
    const std::optional<LastTransfer> since = SilentSince(run.platform, run.history, 48);
    EXPECT_EQ(since.has_value(), c.silent);
  }
  LinkRun never;
  EXPECT_EQ(never.Read(), ErrorCode::kNone);
  EXPECT_FALSE(SilentSince(never.platform, never.history, 1));
}

}  // namespace
}  // namespace xferview
