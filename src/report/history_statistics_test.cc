#include "report/history_statistics.h"

#include <gtest/gtest.h>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

constexpr char kPath[] = "h.csv";
constexpr char kHeader[] = "day,network,log_type,imported,exported,last_transfer,runs\r\n";

HistoryStatistics Gather(const std::string& rows, const CalendarDay& today, int days) {
  FakePlatform platform;
  platform.files[kPath] = kHeader + rows;
  HistoryStatistics statistics;
  EXPECT_EQ(GatherStatistics(platform, kPath, today, days, statistics).code, ErrorCode::kNone);
  return statistics;
}

TEST(GatherStatistics, DaysWeeksAndMonthsOfEachNetwork) {
  // Wednesday, March 2, 1994. Its week began on Monday, February 28.
  const CalendarDay today = MakeDay(1994, 3, 2);
  const HistoryStatistics s = Gather(
      "1993-03-31,Net,PC,1000,1000,,1\r\n"  // before the twelve months
      "1993-04-01,Net,PC,100,200,,1\r\n"    // the first of the twelve months
      "1993-12-12,Net,PC,1,2,,1\r\n"        // the Sunday before the twelve weeks
      "1993-12-13,Net,PC,10,20,,1\r\n"      // the Monday that begins them
      "1994-02-27,Net,PC,3,4,,1\r\n"        // a Sunday: the week before today's
      "1994-02-28,Net,PC,5,6,,2\r\n"        // today's week, February
      "1994-03-02,Net,PC,7,8,12:00,1\r\n"   // today
      "1994-03-03,Net,PC,9999,9999,,1\r\n"  // after today: nowhere
      "1994-03-01,Alpha,T,1,1,,1\r\n",      // another network, out of order
      today, 3);
  ASSERT_EQ(s.networks.size(), 2u);
  EXPECT_EQ(s.networks[0].network, "Alpha");
  const NetworkHistory& net = s.networks[1];
  ASSERT_EQ(net.days.size(), 3u);
  EXPECT_EQ(net.days[0].day, MakeDay(1994, 2, 28));
  EXPECT_TRUE(net.days[0].recorded);
  EXPECT_EQ(net.days[0].runs, 2);
  EXPECT_FALSE(net.days[1].recorded);
  EXPECT_EQ(net.days[2].imported, 7);
  EXPECT_EQ(net.days[2].last_transfer, "12:00");
  EXPECT_EQ(net.days_total.imported, 12);
  EXPECT_EQ(net.days_total.exported, 14);
  EXPECT_EQ(net.days_total.days, 2);

  ASSERT_EQ(net.weeks.size(), 12u);
  EXPECT_EQ(net.weeks.front().first, MakeDay(1993, 12, 13));
  EXPECT_EQ(net.weeks.front().last, MakeDay(1993, 12, 19));
  EXPECT_EQ(net.weeks.front().imported, 10);
  EXPECT_EQ(net.weeks[10].imported, 3);
  EXPECT_EQ(net.weeks.back().first, MakeDay(1994, 2, 28));
  EXPECT_EQ(net.weeks.back().last, today);
  EXPECT_EQ(net.weeks.back().imported, 12);
  EXPECT_EQ(net.weeks.back().days, 2);

  ASSERT_EQ(net.months.size(), 12u);
  EXPECT_EQ(net.months.front().first, MakeDay(1993, 4, 1));
  EXPECT_EQ(net.months.front().last, MakeDay(1993, 4, 30));
  EXPECT_EQ(net.months.front().imported, 100);
  EXPECT_EQ(net.months[8].first, MakeDay(1993, 12, 1));
  EXPECT_EQ(net.months[8].imported, 11);
  EXPECT_EQ(net.months[10].first, MakeDay(1994, 2, 1));
  EXPECT_EQ(net.months[10].last, MakeDay(1994, 2, 28));
  EXPECT_EQ(net.months[10].imported, 8);
  EXPECT_EQ(net.months.back().imported, 7);
  EXPECT_EQ(net.months.back().last, today);
}

TEST(GatherStatistics, ALeapFebruaryAndUnreadableRows) {
  const HistoryStatistics s = Gather(
      "1996-02-29,Net,PC,1,1,,1\r\n"
      "not a row\r\n"
      "1996-03-01,Net,PC,1,1,,1\r\n",
      MakeDay(1996, 3, 1), 30);
  EXPECT_EQ(s.networks[0].months[10].last, MakeDay(1996, 2, 29));
  EXPECT_EQ(s.networks[0].months[10].days, 1);
  EXPECT_EQ(s.unreadable_lines, std::vector<long>{3});
}

TEST(GatherStatistics, AFileThatCannotBeReadIsNoEmptyHistory) {
  FakePlatform platform;
  HistoryStatistics statistics;
  EXPECT_EQ(GatherStatistics(platform, kPath, MakeDay(1994, 1, 3), 30, statistics).code, ErrorCode::kHistoryNotRead);
  platform.files[kPath] = std::string(kHeader) + "1994-01-01,Net,PC,1,1,,1\r\n1994-01-02,Net,PC,1,1,,1\r\n";
  platform.faults.insert(std::string("read ") + kPath);
  EXPECT_EQ(GatherStatistics(platform, kPath, MakeDay(1994, 1, 3), 30, statistics).code, ErrorCode::kHistoryNotRead);
}

}  // namespace
}  // namespace xferview

namespace xferview {
namespace {

// The history of a network begins with its first row: the days, weeks and
// months before it are left out, and those after it without a row stay,
// shown as blanks.
TEST(GatherStatistics, AYoungHistoryShowsNothingBeforeItsFirstDay) {
  // Monday, January 3, 1994; the history began on Thursday, October 14, 1993.
  const CalendarDay today = MakeDay(1994, 1, 3);
  const HistoryStatistics s = Gather(
      "1993-10-14,Net,PC,5,6,,1\r\n"
      "1993-12-23,Net,PC,1,2,,1\r\n"
      "1994-01-03,Net,PC,3,4,,1\r\n"
      "1994-01-02,Late,PC,7,7,,1\r\n"     // a network of two days
      "1994-01-05,Future,PC,9,9,,1\r\n",  // no day up to today: not shown
      today, 30);
  ASSERT_EQ(s.networks.size(), 2u);
  const NetworkHistory& late = s.networks[0];
  EXPECT_EQ(late.network, "Late");
  EXPECT_EQ(late.first_day, MakeDay(1994, 1, 2));
  ASSERT_EQ(late.days.size(), 2u);
  EXPECT_EQ(late.days.front().day, MakeDay(1994, 1, 2));
  EXPECT_FALSE(late.days.back().recorded);
  EXPECT_EQ(late.days_total.first, MakeDay(1994, 1, 2));
  ASSERT_EQ(late.weeks.size(), 2u);  // the week of Sunday the 2nd and today's
  EXPECT_EQ(late.weeks.front().first, MakeDay(1993, 12, 27));
  EXPECT_EQ(late.weeks.back().days, 0);
  ASSERT_EQ(late.months.size(), 1u);

  const NetworkHistory& net = s.networks[1];
  EXPECT_EQ(net.first_day, MakeDay(1993, 10, 14));
  EXPECT_EQ(net.days.size(), 30u);  // all thirty lie in its history
  ASSERT_EQ(net.weeks.size(), 12u);
  ASSERT_EQ(net.months.size(), 4u);  // October to January
  EXPECT_EQ(net.months[0].days, 1);
  EXPECT_EQ(net.months[1].days, 0);  // November: no row
  EXPECT_EQ(net.months[2].imported, 1);
}

}  // namespace
}  // namespace xferview
