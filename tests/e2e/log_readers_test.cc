// Whole runs over the logs of types T, R, P, G, I, S, H and C: the progress lines of
// each reader, and the not-found report with its error log entry.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// Runs the program over one worked log per type from a shared table and compares the console text
// whole, not in fragments. RunOver turns a row into a configuration, a MAIL.LOG and a run at a
// given clock. The first test reads the worked logs on their own day, the second reads the same
// logs one day later and also checks the error log. The last test stands outside the table because
// it needs a board whose log was left out. The runs share no files, as a new BoardFolder is made
// for each.
struct ReaderCase {
  const char* log_type;  // configuration line 3
  const char* worked_log;
  const char* progress_lines;
  // Type T alone prints a date in its progress line, so only its row differs from progress_lines;
  // the other rows repeat the same text.
  const char* progress_lines_next_day;  // on January 4, 1994
  // Concerns the console report alone: type R leaves out the Communication Error line there, while
  // the entry in XFERVIEW.ERR holds that line for R as well.
  bool names_communication_error;
};

const char kLogPathLine[] = "===> Collecting information from MAIL.LOG\n";
const char kHubLines[] = "===> Collecting information from MAIL.LOG\n===> Looking for transfers with Hub NORTH\n";
const char kPublicationLines[] =
    "===> Collecting information from MAIL.LOG\n===> Looking for publications updated today.\n";

const ReaderCase kReaders[] = {
    {"T", xferview_data::kWorkedLogT, "===> Collecting information from MAIL.LOG on 94-01-03\n",
     "===> Collecting information from MAIL.LOG on 94-01-04\n", true},
    {"R", xferview_data::kWorkedLogR, kLogPathLine, kLogPathLine, false},
    {"P", xferview_data::kWorkedLogP, kLogPathLine, kLogPathLine, true},
    {"G NORTH", xferview_data::kWorkedLogG, kHubLines, kHubLines, true},
    {"I", xferview_data::kWorkedLogI, kPublicationLines, kPublicationLines, true},
    {"S", xferview_data::kWorkedLogS, kLogPathLine, kLogPathLine, true},
    {"H", xferview_data::kWorkedLogH, kLogPathLine, kLogPathLine, true},
    {"C", xferview_data::kWorkedLogC, kLogPathLine, kLogPathLine, true},
};

ProgramRun RunOver(const BoardFolder& board, const ReaderCase& reader, const std::string& log,
                   const std::string& clock) {
  board.Write("BOARD.CFG", Configuration(reader.log_type, "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", log);
  RunOptions options;
  options.clock = clock;
  return board.RunXferview({"/NI", "/NS", "BOARD.CFG"}, options);
}

TEST(LogReaders, WorkedLogsRunToTheEndWithoutTheNotFoundReport) {
  for (const ReaderCase& reader : kReaders) {
    SCOPED_TRACE(reader.log_type);
    BoardFolder board;
    const ProgramRun run = RunOver(board, reader, reader.worked_log, "1994-01-03 14:30:00");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine + reader.progress_lines + kClosingLine);
    EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));
  }
}

// The worked logs, read a day later, hold no transfer of today.
TEST(LogReaders, ALogWithoutTodayPrintsTheNotFoundReportAndLogsCode15) {
  for (const ReaderCase& reader : kReaders) {
    SCOPED_TRACE(reader.log_type);
    BoardFolder board;
    board.Write("XFERVIEW.ERR", "earlier entry\r\n");
    const ProgramRun run = RunOver(board, reader, reader.worked_log, "1994-01-04 09:00:00");
    // Finding nothing of today does not count as a failed run: the status stays 0 although an
    // error entry is written.
    EXPECT_EQ(run.exit_status, 0);
    // The console names the /NS switch before the missing date and the error log names it after,
    // so the two expected texts cannot be built from one string.
    const std::string report =
        std::string("\n==>  Screen display aborted due to following possible causes:") +
        (reader.names_communication_error ? "\n==>      Communication Error reported in MAIL.LOG." : "") +
        "\n==>      /NS switch used on command line."
        "\n==>      Today's date not found in MAIL.LOG.\n";
    EXPECT_EQ(run.console,
              std::string(kBanner) + kConfigurationLine + reader.progress_lines_next_day + report + kClosingLine);
    // The entry of code 15 is appended, with the stamp still empty; its
    // pieces are the same for every log type.
    EXPECT_EQ(board.Read("XFERVIEW.ERR"),
              "earlier entry\r\n"
              "\r\nXFERVIEW Error occurred "
              "\r\n==>  Screen display aborted due to following possible causes:"
              "\r\n==>      Communication Error reported in MAIL.LOG."
              "\r\n==>      Today's date not found in MAIL.LOG."
              "\r\n==>      /NS switch used on command line.");
  }
}

// Both progress lines stand before error 8.
TEST(LogReaders, AMissingTypeGLogEndsWithError8AfterBothProgressLines) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("G NORTH", "1", "A", "MAIL.LOG"));
  // MAIL.LOG is configured but was not written, so the run stops with status 1 and prints no
  // closing line after the message. No clock is set, as neither progress line holds a date.
  const ProgramRun run = board.RunXferview({"/NI", "/NS", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.console, std::string(kBanner) + kConfigurationLine + kHubLines +
                             "\n  An error has occurred in processing the log file that"
                             "\n  you have specified in your configuration file.  Please ensure"
                             "\n  you have the correct path\\filename and that the file has"
                             "\n  been corrupted."
                             "\n\n");
}

}  // namespace
}  // namespace xferview_e2e
