/*
 * Compares the summary's bytes with literal text, first as MakeJsonSummary returns them and then
 * as WriteJsonSummary and WriteJsonText leave them in the fake platform's map of files. The tests
 * build their own SummaryRun objects, so a changed setting, file or fault does not reach the next
 * test. The first test and the writing test share one expected text, so a change of layout has to
 * be made there and shows in both. Failures are set up by putting the name of a step and its
 * target into the platform's set of faults before the call.
 */
#include "run/json_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

// The summary of the worked type PC log of Monday, January 3, 1994, on a
// board whose name has a CP437 letter (0x82 is é) and quotes.
struct SummaryRun {
  // Fills in what the tests have in common; a test then overrides only the fields it is about. The
  // blank after \x82 matters in the source too: a hex escape runs on through every hex digit, so a
  // "B" straight after it would be read as part of the number.
  SummaryRun() {
    settings.log_type = LogType::kPC;
    settings.bbs_name.Assign("Caf\x82 \"Bits\"");
    settings.network_name.Assign("MetroNet");
    settings.ascii_news_path.Assign("NEWS.ASC");
    settings.ansi_news_path.Assign("NEWS.ANS");
    settings.json_path = "summary.json";
    summary.transfer_found = true;
    summary.imported_count = 9;
    summary.exported_count = 17;
    summary.transfer_stamp.Assign("14:20 on 01-03-94");
    summary.details.Assign("  3 messages sent to 1:234/5\n  File Received: 0105ABCD.MO1\n");
  }

  FakePlatform platform;
  RunSettings settings;
  TransferSummary summary;
};

// The empty third member leaves no_mail_since empty. No such member appears in kWorkedSummary,
// because quiet_after_hours keeps its default there.
const RunOutcome kWroteNewsFiles{ErrorCode::kNone, true, {}};

// The one byte 0x82 comes out as the two bytes C3 A9, and each quote gains a backslash. The
// details text holds two lines that both end in "\n" and gives two elements: the last line end
// starts no empty third one, and the leading blanks of a line stay.
constexpr char kWorkedSummary[] =
    "{\n"
    "  \"program\": \"xferview\",\n"
    "  \"version\": \"3.5\",\n"
    "  \"day\": \"1994-01-03\",\n"
    "  \"error_code\": 0,\n"
    "  \"log_type\": \"PC\",\n"
    "  \"bbs\": \"Caf\xC3\xA9 \\\"Bits\\\"\",\n"
    "  \"network\": \"MetroNet\",\n"
    "  \"transfer_found\": true,\n"
    "  \"imported\": 9,\n"
    "  \"exported\": 17,\n"
    "  \"stamp\": \"14:20 on 01-03-94\",\n"
    "  \"details\": [\n"
    "    \"  3 messages sent to 1:234/5\",\n"
    "    \"  File Received: 0105ABCD.MO1\"\n"
    "  ],\n"
    "  \"news_files\": [\n"
    "    \"NEWS.ASC\",\n"
    "    \"NEWS.ANS\"\n"
    "  ]\n"
    "}\n";

// The whole text is compared, so the order of the members, the indents, the commas and the final
// line end are all fixed by it.
TEST(MakeJsonSummary, OneMemberALineInTheirOrder) {
  SummaryRun s;
  EXPECT_EQ(MakeJsonSummary(s.settings, s.summary, MakeDay(1994, 1, 3), kWroteNewsFiles), kWorkedSummary);
}

// With --quiet-after, the last transfer of a silent network, or null;
// the UTF-8 bulletin among the news files that the run wrote.
TEST(MakeJsonSummary, NoMailSinceAndTheUtf8Bulletin) {
  SummaryRun s;
  RunOutcome outcome;
  outcome.news_files_written = true;
  // This text is the base of the two longer ones below, which must differ from it by exactly one
  // inserted line.
  const std::string plain = MakeJsonSummary(s.settings, s.summary, MakeDay(1994, 1, 3), outcome);
  EXPECT_EQ(plain.find("no_mail_since"), std::string::npos);
  s.settings.quiet_after_hours = 48;
  const std::string files = "  \"news_files\": [\n    \"NEWS.ASC\",\n    \"NEWS.ANS\"\n  ]\n";
  const std::size_t at = plain.find(files);
  // The search has to succeed before going on: substr throws when its start is npos.
  ASSERT_NE(at, std::string::npos) << plain;
  RunOutcome silent = outcome;
  silent.no_mail_since = "1994-01-01 06:18";
  EXPECT_EQ(MakeJsonSummary(s.settings, s.summary, MakeDay(1994, 1, 3), silent),
            plain.substr(0, at) + "  \"no_mail_since\": \"1994-01-01 06:18\",\n" + plain.substr(at));
  // An empty no_mail_since with the option on gives null, not a missing member, so a script can
  // tell a network that is not silent from a run that was not asked.
  EXPECT_EQ(MakeJsonSummary(s.settings, s.summary, MakeDay(1994, 1, 3), outcome),
            plain.substr(0, at) + "  \"no_mail_since\": null,\n" + plain.substr(at));
  s.settings.quiet_after_hours = 0;
  // Setting utf8_path makes the list of two names one of three, with the new name last.
  s.settings.utf8_path = "NEWS.UTF";
  EXPECT_NE(MakeJsonSummary(s.settings, s.summary, MakeDay(1994, 1, 3), outcome)
                .find("  \"news_files\": [\n    \"NEWS.ASC\",\n    \"NEWS.ANS\",\n    \"NEWS.UTF\"\n  ]\n"),
            std::string::npos);
}

// The day is the one given, whatever the clock says; a run that failed
// names its error and, having written no news files, none; type I adds
// its publications.
TEST(MakeJsonSummary, TheDayGivenThePublicationsAndNoNewsFiles) {
  SummaryRun s;
  s.settings.log_type = LogType::kI;
  s.settings.bbs_name.Assign("Harbour Lights BBS");
  s.summary.imported_count = 0;
  s.summary.exported_count = 0;
  s.summary.transfer_stamp.Assign("12/31/93");
  s.summary.details.Assign("     =>City Council Minutes\n");
  // The count is set by hand beside the two names, as assigning an entry of publications does not
  // change it.
  s.summary.publication_count = 2;
  s.summary.publications[0].Assign("Weekly Market Letter");
  s.summary.publications[1].Assign("City Council Minutes");
  // The false leaves "news_files" an empty array on one line, although the settings still name
  // both files. The figures and transfer_found are written as they stand in spite of the error,
  // whose number is 14.
  const RunOutcome failed{ErrorCode::kUtiImportFailed, false, {}};
  EXPECT_EQ(MakeJsonSummary(s.settings, s.summary, MakeDay(1993, 12, 31), failed),
            "{\n"
            "  \"program\": \"xferview\",\n"
            "  \"version\": \"3.5\",\n"
            "  \"day\": \"1993-12-31\",\n"
            "  \"error_code\": 14,\n"
            "  \"log_type\": \"I\",\n"
            "  \"bbs\": \"Harbour Lights BBS\",\n"
            "  \"network\": \"MetroNet\",\n"
            "  \"transfer_found\": true,\n"
            "  \"imported\": 0,\n"
            "  \"exported\": 0,\n"
            "  \"stamp\": \"12/31/93\",\n"
            "  \"details\": [\n"
            "    \"     =>City Council Minutes\"\n"
            "  ],\n"
            "  \"publications\": [\n"
            "    \"Weekly Market Letter\",\n"
            "    \"City Council Minutes\"\n"
            "  ],\n"
            "  \"news_files\": []\n"
            "}\n");
}

// The clock of the fake platform reads Monday, January 3, 1994.
TEST(WriteJsonSummary, TheFileOrStandardOutputHoldsTheSummaryOfToday) {
  // No day is passed here, so the 1994-01-03 of the expected text has to come from the platform's
  // clock.
  SummaryRun to_file;
  EXPECT_EQ(WriteJsonSummary(to_file.platform, to_file.settings, to_file.summary, kWroteNewsFiles).code,
            ErrorCode::kNone);
  EXPECT_EQ(to_file.platform.files["summary.json"], kWorkedSummary);
  EXPECT_EQ(to_file.platform.console, "");

  SummaryRun to_standard_output;
  to_standard_output.settings.json_path = "-";
  EXPECT_EQ(WriteJsonSummary(to_standard_output.platform, to_standard_output.settings, to_standard_output.summary,
                             kWroteNewsFiles)
                .code,
            ErrorCode::kNone);
  // The fake platform keeps standard output in the same map, under the name "-".
  EXPECT_EQ(to_standard_output.platform.files["-"], kWorkedSummary);
  // Looked up with count, since operator[] would add an empty entry for a missing name.
  EXPECT_EQ(to_standard_output.platform.files.count("summary.json"), 0u);
}

// Error 18, with nothing printed: the run order shows and logs it. A file
// that could not be replaced whole keeps what it held.
TEST(WriteJsonSummary, ASummaryThatCannotBeWrittenIsError18) {
  for (const char* fault : {"open summary.json", "write summary.json", "finish summary.json", "commit summary.json",
                            "sync-folder summary.json", "write -", "finish -"}) {
    SCOPED_TRACE(fault);
    SummaryRun s;
    // The last character picks the route: "write -" ends in a dash and goes to standard output,
    // while the dash inside "sync-folder summary.json" does not count.
    if (std::string(fault).back() == '-') s.settings.json_path = "-";
    // The old text is there before the call, so a failed write that touched the file would show.
    s.platform.files["summary.json"] = "old";
    s.platform.faults.insert(fault);
    EXPECT_EQ(WriteJsonSummary(s.platform, s.settings, s.summary, kWroteNewsFiles).code, ErrorCode::kSummaryNotWritten);
    EXPECT_EQ(s.platform.console, "");
    // rfind with position 0 asks whether the text starts with "sync-folder". For that fault only
    // the error code and the silent console are checked, not what the file holds.
    if (std::string(fault).rfind("sync-folder", 0) != 0) {
      EXPECT_EQ(s.platform.files["summary.json"], "old");
    }
  }
}

// The text given has none of the summary's line breaks or indents and must arrive byte for byte.
// The fault is added only after the first write, so the same platform shows both outcomes.
TEST(WriteJsonText, WritesTheTextAsItStands) {
  SummaryRun s;
  EXPECT_EQ(WriteJsonText(s.platform, s.settings, "{\"history\":\"H.CSV\"}\n").code, ErrorCode::kNone);
  EXPECT_EQ(s.platform.files["summary.json"], "{\"history\":\"H.CSV\"}\n");
  s.platform.faults.insert("open summary.json");
  EXPECT_EQ(WriteJsonText(s.platform, s.settings, "{}\n").code, ErrorCode::kSummaryNotWritten);
}

}  // namespace
}  // namespace xferview
