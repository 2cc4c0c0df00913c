/*
 * Runs ReadLogI on small logs held in strings and compares the summary it leaves: count of
 * publications, rows, stamp and details. A log goes in with the reader through a ReaderRun, and
 * the shared Expect functions check its summary. Since records are paired as a date line and a
 * name line, many edge cases turn on which line is taken for which. Today is 01/03/94 throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"
#include "worked_logs.h"

namespace xferview {
namespace {

TEST(ReadLogI, WorkedExample) {
  ReaderRun reader(ReadLogI, xferview_data::kWorkedLogI);
  // Both names get a row, but the details hold just the second, because SetDetails assigns the
  // text anew for each record.
  ExpectPublications(reader.summary(), ExpectedPublications::Found(2)
                                           .Rows({"Weekly Market Letter", "City Council Minutes"})
                                           .Stamp("01/03/94")
                                           .Details("     =>City Council Minutes\n"));
  ExpectReadWithoutReport(reader,
                          "===> Collecting information from MAIL.LOG\n"
                          "===> Looking for publications updated today.\n",
                          "01/03/94");
}

struct Case {
  const char* what;
  std::string log;
  ExpectedPublications expected;
};

TEST(ReadLogI, EdgeCases) {
  // The line ends in CR LF, while the details are expected with a bare \n, so the cases also cover
  // how a line end is handed on.
  const std::string today = "01/03/94 imported\r\n";
  const std::string sixty(60, 'x');
  // In the first case the first empty line is passed over and the second opens a record. The date
  // line then counts as that record's second line, which is not tested for the date, so nothing is
  // found.
  const Case cases[] = {
      {"after two empty lines the second is a record of another day, and the date line after it is dropped",
       "\r\n\r\n" + today + " Dropped Name\r\n",
       {}},
      {"one empty line is passed over", "\r\n" + today + " Kept Name\r\n",
       ExpectedPublications::Found(1).Rows({"Kept Name"}).Stamp("01/03/94").Details("     =>Kept Name\n")},
      {"a name line is never tested for the date", today + "01/03/94 imported\r\n",
       ExpectedPublications::Found(1)
           .Rows({"1/03/94 imported"})
           .Stamp("01/03/94")
           .Details("     =>1/03/94 imported\n")},
      {"a date line that is the last line raises the count without a name", today, ExpectedPublications::Found(1)},
      {"the row of a date line at the end stays empty after earlier rows", today + " First\r\n" + today,
       ExpectedPublications::Found(2).Rows({"First"}).Stamp("01/03/94").Details("     =>First\n")},
      {"a name line with nothing but its line end gives an empty row", today + "\r\n",
       ExpectedPublications::Found(1).Stamp("01/03/94").Details("     =>")},
      {"the first character of a name line is dropped, whatever it is", today + "XName\r\n",
       ExpectedPublications::Found(1).Rows({"Name"}).Stamp("01/03/94").Details("     =>Name\n")},
      {"a record dated with '-' is not of today", "01-03-94 imported\r\n Name\r\n", {}},
      {"a name over 60 characters is cut to 60 in its row, and kept whole in the details",
       today + " " + sixty + "yz\r\n",
       ExpectedPublications::Found(1).Rows({sixty}).Stamp("01/03/94").Details("     =>" + sixty + "yz\n")},
      {"a last name line without its line end keeps its last character", today + " Last Name",
       ExpectedPublications::Found(1).Rows({"Last Name"}).Stamp("01/03/94").Details("     =>Last Name")},
      {"an empty log", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own ReaderRun, so no count or row carries over from the case before.
    ReaderRun reader(ReadLogI, c.log);
    EXPECT_FALSE(reader.reading.failure.failed());
    ExpectPublications(reader.summary(), c.expected);
  }
}

TEST(ReadLogI, PublicationsPastTheNinetyNinthAreIgnored) {
  std::string log;
  // 101 records go two past the limit. The number in each name shows which record was kept last:
  // Paper 100 and Paper 101 must reach neither the rows nor the details.
  for (int number = 1; number <= 101; ++number) {
    log += "01/03/94 imported\r\n Paper " + std::to_string(number) + "\r\n";
  }
  ReaderRun reader(ReadLogI, log);
  std::vector<std::string> rows;
  for (int number = 1; number <= 99; ++number) rows.push_back("Paper " + std::to_string(number));
  ExpectPublications(reader.summary(),
                     ExpectedPublications::Found(99).Rows(rows).Stamp("01/03/94").Details("     =>Paper 99\n"));
}

TEST(ReadLogI, NotFoundReportNamesTheLogAndWritesNothing) {
  ReaderRun reader(ReadLogI, "01/02/94 imported\r\n Monthly Review\r\n");
  ExpectNotFoundReport(reader,
                       "===> Collecting information from MAIL.LOG\n"
                       "===> Looking for publications updated today.\n",
                       /*names_communication_error=*/true);
  // SetDetails runs only after a date line of today, so a log of the day before leaves the text
  // empty.
  EXPECT_EQ(reader.summary().details.view(), "");
}

}  // namespace
}  // namespace xferview
