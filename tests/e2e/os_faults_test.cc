// Whole runs in which the operating system fails one call: strace injects
// the error into exactly one system call of build/xferview, found by a run
// without the fault that traces the same call. Each failure must be shown,
// logged and told by the exit status, and must leave the old bulletin as it
// was, no temporary file behind and no report imported from a half-made
// message.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kOldAscii[] = "yesterday's bulletin\r\n";
constexpr char kOldAnsi[] = "\x1b[0myesterday's colours\r\n";
constexpr char kAsciiPiece[] = "\n *************** Unable to open ASCII news file: NEWS.ASC! *************\n";
constexpr char kAnsiPiece[] = "\n *************** Unable to open ANSI news NEWS.ANS! *************\n";
constexpr char kConfigPiece[] = "\n *************** Unable to open config file: BOARD.CFG! *********\n";
constexpr char kLogPiece[] =
    "\n  An error has occurred in processing the log file that"
    "\n  you have specified in your configuration file.  Please ensure"
    "\n  you have the correct path\\filename and that the file has"
    "\n  been corrupted.";
constexpr char kStamp[] = "14:20 on 01-03-94";
// The web page and the summary, in a folder of their own.
constexpr char kOldPage[] = "<p>yesterday's page</p>\n";
constexpr char kOldSummary[] = "{\"day\": \"1994-01-02\"}\n";
constexpr char kPagePiece[] = "\n *************** Unable to write HTML page: www/page.html! *************\n";
constexpr char kSummaryPiece[] = "\n *************** Unable to write JSON summary: www/summary.json! *************\n";

// Stand-ins that note that they ran; UTIHIGH.EXE gives the number 812.
constexpr char kHighScript[] = "touch HIGH.RAN\nprintf '812\\r\\n' > \"$2\"\n";
constexpr char kImportScript[] = "touch IMPORT.RAN\n";

// A new news file, NEWS.ASC.XXXXXX beside NEWS.ASC, is in place or gone;
// so are the new page and summary.
void ExpectNoNewFileLeft(const BoardFolder& board) {
  for (const std::string& name : board.Names()) {
    if (name.rfind("NEWS.", 0) == 0) {
      EXPECT_EQ(name.size(), 8u) << name << " left behind";
    }
  }
  for (const std::string& name : board.Names("www")) {
    EXPECT_TRUE(name == "page.html" || name == "summary.json") << "www/" << name << " left behind";
  }
}

// What a faulted run that missed its call left: a run stopped at once (a
// sanitizer's own write failed, say) removes no new file of its own.
void RemoveNewFilesLeft(const BoardFolder& board) {
  for (const std::string& name : board.Names()) {
    if (name.rfind("NEWS.", 0) == 0 && name.size() != 8u) std::remove(board.PathOf(name).c_str());
  }
  for (const std::string& name : board.Names("www")) {
    if (name != "page.html" && name != "summary.json") std::remove(board.PathOf("www/" + name).c_str());
  }
}

// What one faulted call must leave.
struct Outcome {
  std::string piece;             // the error's message, as the console shows it
  std::string stamp;             // in the entry's header
  std::optional<bool> high_ran;  // UTIHIGH.EXE was started; nothing: it may have been
  bool import_ran;               // UTIIMPRT.EXE was started
  bool ascii_new;                // NEWS.ASC holds today's bulletin
  bool ansi_new;
  // The page and the summary are today's; nothing: not told here.
  std::optional<bool> page_new = std::nullopt;
  // The summary is today's as the run without the fault wrote it, or the
  // old one. Nothing: the old one when the run ended before the log reader
  // (no stamp), else today's with the run's error code and no news file.
  std::optional<bool> summary_new = std::nullopt;
  bool summary_failed_too = false;  // error 18 follows the error of the fault
};

// The number of the error whose message `piece` is.
int ErrorCodeOf(const std::string& piece) {
  const std::pair<const char*, int> codes[] = {
      {"Unable to open ASCII news", 4},
      {"Unable to open ANSI news", 5},
      {"UTIHIGH.NUM", 10},
      {"MSG.TXT", 11},
      {"unable to lock", 11},
      {"UTI unable", 12},
      {"Unable to write HTML", 17},
  };
  for (const auto& [text, code] : codes) {
    if (piece.find(text) != std::string::npos) return code;
  }
  ADD_FAILURE() << "no code for " << piece;
  return 0;
}

// Today's summary as a run that ended with `code` writes it: no news file.
std::string SummaryOfFailedRun(std::string summary, int code) {
  const std::string clean = "\"error_code\": 0,";
  const std::size_t at = summary.find(clean);
  EXPECT_NE(at, std::string::npos) << summary;
  if (at != std::string::npos) summary.replace(at, clean.size(), "\"error_code\": " + std::to_string(code) + ",");
  const std::size_t news_files = summary.find("\"news_files\": [");
  if (news_files != std::string::npos) summary = summary.substr(0, news_files) + "\"news_files\": []\n}\n";
  return summary;
}

struct Fault {
  const char* comment;
  const char* syscall;
  const char* error;
  // A text of the call's line in strace -y: the file its descriptor names
  // ("/NEWS.ASC." is the new file written beside NEWS.ASC) or a path it
  // is given. The fault goes to the `occurrence`th such call.
  std::string needle;
  int occurrence;
  Outcome outcome;
  bool and_later_calls = false;  // every call of that system call from that one on fails
};

class OsFaultRun : public ::testing::Test {
 protected:
  OsFaultRun() {
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);
    board_.MakeFolder("www");
    board_.MakeFolder("bin");
    board_.WriteProgram("bin/UTIHIGH.EXE", kHighScript);
    board_.WriteProgram("bin/UTIIMPRT.EXE", kImportScript);
  }

  // Runs xferview with `arguments` under strace, tracing `syscall`, with
  // `inject` (empty: none), and gives the lines of the trace.
  std::vector<std::string> Traced(const std::string& syscall, const std::string& inject, ProgramRun& run,
                                  const std::vector<std::string>& arguments = {"/F12", "BOARD.CFG", "--html",
                                                                               "www/page.html",
                                                                               "--json=www/summary.json"}) const {
    RunOptions options;
    options.path_front = {board_.PathOf("bin")};
    // libfaketime guards its stat() with a semaphore that the run and its
    // children share: a UTI program ended (SIGTERM) while it held it would
    // leave the run waiting for it for ever. The file times matter to none
    // of these faults.
    options.environment.push_back("NO_FAKE_STAT=1");
    const std::string trace = board_.PathOf("strace.out");
    options.wrapper = {"strace", "-o", trace, "-y", "-qq", "-e", "signal=none", "-e", "trace=" + syscall};
    if (!inject.empty()) {
      options.wrapper.push_back("-e");
      options.wrapper.push_back("inject=" + syscall + ":" + inject);
    }
    run = board_.RunXferview(arguments, options);
    std::vector<std::string> lines = LinesOf(board_.Read("strace.out"));
    std::remove(trace.c_str());
    return lines;
  }

  // A log of 2 MiB and more, which is read ahead by threads of their own:
  // other days, then the worked log of today.
  void WriteLargeLog() {
    std::string log;
    while (log.size() < 2 * 1024 * 1024) log += xferview_data::WorkedLogPCOf("12-31-93");
    log += xferview_data::kWorkedLogPC;
    board_.Write("MAIL.LOG", log);
  }

  BoardFolder board_;
};

TEST_F(OsFaultRun, EveryFailedCallIsToldAndLosesNothing) {
  const Outcome kAsciiError{kAsciiPiece, kStamp, true, true, false, false};
  const Outcome kAnsiError{kAnsiPiece, kStamp, true, true, false, false};
  const Outcome kMessageError{
      "\n  XFERVIEW unable to open " + board_.path() + "/\\MSG.TXT", kStamp, false, false, false, false};
  Outcome message_body_error = kMessageError;
  message_body_error.high_ran = true;
  const Outcome kHighNumberError{
      "\n  XFERVIEW unable to open " + board_.path() + "/\\UTIHIGH.NUM", kStamp, true, false, false, false};
  const Outcome kUtiNotRun{
      "\n  UTI unable to open text file, check UTI for proper operation", kStamp, false, false, false, false};
  const Fault faults[] = {
      {"the disk fills while the ASCII news file is written", "write", "ENOSPC", "/NEWS.ASC.", 1, kAsciiError},
      {"the disk fills while the ANSI news file is written", "write", "ENOSPC", "/NEWS.ANS.", 1, kAnsiError},
      {"the ASCII news file cannot be synced", "fsync", "EIO", "/NEWS.ASC.", 1, kAsciiError},
      {"the ANSI news file cannot be synced", "fsync", "EIO", "/NEWS.ANS.", 1, kAnsiError},
      {"closing the ASCII news file fails", "close", "EIO", "/NEWS.ASC.", 1, kAsciiError},
      {"closing the ANSI news file fails", "close", "EIO", "/NEWS.ANS.", 1, kAnsiError},
      {"the ASCII news file cannot be renamed in", "renameat2", "EXDEV", "\"NEWS.ASC\", RENAME_EXCHANGE", 1,
       kAsciiError},
      {"its mode cannot be given to the new ASCII news file", "fchmod", "EPERM", "/NEWS.ASC.", 1, kAsciiError},
      // The ASCII file is in place by then, and is swapped back.
      {"the ANSI news file cannot be renamed in", "renameat2", "EIO", "\"NEWS.ANS\", RENAME_EXCHANGE", 1, kAnsiError},
      // Nor can the first swap be taken back: the new ASCII file stays,
      // and error 5 says that the pair is not whole.
      // The summary's rename fails too: error 18 follows.
      {"the ANSI news file cannot be renamed in, nor the ASCII one put back",
       "renameat2",
       "EIO",
       "\"NEWS.ANS\", RENAME_EXCHANGE",
       1,
       {kAnsiPiece, kStamp, true, true, true, false, std::nullopt, false, true},
       true},
      // The record of the pair's commit must be on disk before the first
      // rename: nothing is renamed without it.
      {"the record of the news files' commit cannot be synced", "fsync", "EIO", board_.path() + ">)", 1, kAsciiError},
      // Both files are in place by then, but their names may not survive
      // a crash.
      {"the folder of the news files cannot be synced",
       "fsync",
       "EIO",
       board_.path() + ">)",
       2,
       {kAsciiPiece, kStamp, true, true, true, true}},
      {"the address lines of MSG.TXT cannot be written", "write", "ENOSPC", "/MSG.TXT>", 1, kMessageError},
      {"the body of MSG.TXT cannot be written", "write", "ENOSPC", "/MSG.TXT>", 2, message_body_error},
      {"closing MSG.TXT fails", "close", "EIO", "/MSG.TXT>", 1, message_body_error},
      {"reading UTIHIGH.NUM fails", "read", "EIO", "/UTIHIGH.NUM>", 1, kHighNumberError},
      // Error 11, naming the lock file and the system's reason.
      {"the lock of the program directory cannot be taken",
       "flock",
       "ENOLCK",
       "/XFERVIEW.LCK>",
       1,
       {"\n  XFERVIEW unable to lock " + board_.path() + "/XFERVIEW.LCK: No locks available", kStamp, false, false,
        false, false}},
      {"UTIHIGH.EXE cannot be started", "clone3", "EAGAIN", "CLONE_VFORK", 1, kUtiNotRun},
      // The child is ended, perhaps before it did anything.
      {"waiting for UTIHIGH.EXE fails",
       "wait4",
       "ECHILD",
       "WNOHANG",
       1,
       {kUtiNotRun.piece, kStamp, std::nullopt, false, false, false}},
      {"reading the log fails", "read", "EIO", "/MAIL.LOG>", 1, {kLogPiece, "", false, false, false, false}},
      {"reading the configuration fails",
       "read",
       "EIO",
       "/BOARD.CFG>",
       1,
       {kConfigPiece, "", false, false, false, false}},
      // The page is written with the news files and renamed in after them.
      {"the disk fills while the page is written",
       "write",
       "ENOSPC",
       "/page.html.",
       1,
       {kPagePiece, kStamp, true, true, false, false, false}},
      {"the page cannot be synced",
       "fsync",
       "EIO",
       "/page.html.",
       1,
       {kPagePiece, kStamp, true, true, false, false, false}},
      {"the page cannot be renamed in",
       "renameat2",
       "EIO",
       "page.html\", RENAME_EXCHANGE",
       1,
       {kPagePiece, kStamp, true, true, true, true, false}},
      {"the folder of the page cannot be synced",
       "fsync",
       "EIO",
       board_.path() + "/www>)",
       1,
       {kPagePiece, kStamp, true, true, true, true, true}},
      // The summary comes last, when the bulletin is in place.
      {"the disk fills while the summary is written",
       "write",
       "ENOSPC",
       "/summary.json.",
       1,
       {kSummaryPiece, kStamp, true, true, true, true, true, false}},
      {"the summary cannot be renamed in",
       "renameat2",
       "EIO",
       "summary.json\", RENAME_EXCHANGE",
       1,
       {kSummaryPiece, kStamp, true, true, true, true, true, false}},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.comment);
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);
    board_.Write("www/page.html", kOldPage);
    board_.Write("www/summary.json", kOldSummary);
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    std::remove(board_.PathOf("MSG.TXT").c_str());
    // libfaketime's own calls vary in number now and then (a semaphore of
    // an earlier process of the same number left in /dev/shm), so a fault
    // that missed its call is tried again with a fresh count.
    ProgramRun run;
    int number = 0;
    int faulted = 0;
    std::string today_ascii;
    std::string today_ansi;
    std::string today_page;
    std::string today_summary;
    // Both runs of a try start from the same board: what the faulted run
    // of a try that missed left (MSG.TXT, a temporary file) would change
    // the calls of the next try's count.
    const auto start_clean = [&] {
      board_.Write("NEWS.ASC", kOldAscii);
      board_.Write("NEWS.ANS", kOldAnsi);
      board_.Write("www/page.html", kOldPage);
      board_.Write("www/summary.json", kOldSummary);
      for (const char* ran : {"HIGH.RAN", "IMPORT.RAN"}) std::remove(board_.PathOf(ran).c_str());
      std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
      std::remove(board_.PathOf("MSG.TXT").c_str());
      RemoveNewFilesLeft(board_);
    };
    for (int attempt = 0; attempt < 4 && (number == 0 || faulted != number); ++attempt) {
      start_clean();
      number = CallNumber(Traced(fault.syscall, "", run), fault.syscall, fault.needle, fault.occurrence);
      ASSERT_EQ(run.exit_status, 0) << "the run without a fault: " << run.console;
      ASSERT_NE(number, 0) << "no such call in the trace";
      today_ascii = board_.Read("NEWS.ASC");
      today_ansi = board_.Read("NEWS.ANS");
      today_page = board_.Read("www/page.html");
      today_summary = board_.Read("www/summary.json");
      start_clean();

      const std::vector<std::string> trace = Traced(
          fault.syscall,
          std::string("error=") + fault.error + ":when=" + std::to_string(number) + (fault.and_later_calls ? "+" : ""),
          run);
      faulted = CallNumber(trace, fault.syscall, fault.needle, fault.occurrence);
    }
    // The fault hit the call it was meant for.
    ASSERT_EQ(faulted, number);

    const Outcome& outcome = fault.outcome;
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.console.find(outcome.piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("XFERVIEW complete."), std::string::npos);
    const std::string summary_entry = outcome.summary_failed_too ? ErrorLogEntry(outcome.stamp, kSummaryPiece) : "";
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorLogEntry(outcome.stamp, outcome.piece) + summary_entry);
    if (outcome.high_ran) {
      EXPECT_EQ(board_.Exists("HIGH.RAN"), *outcome.high_ran);
    }
    EXPECT_EQ(board_.Exists("IMPORT.RAN"), outcome.import_ran);
    EXPECT_EQ(board_.Read("NEWS.ASC"), outcome.ascii_new ? today_ascii : kOldAscii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), outcome.ansi_new ? today_ansi : kOldAnsi);
    if (outcome.page_new) {
      EXPECT_EQ(board_.Read("www/page.html"), *outcome.page_new ? today_page : kOldPage);
    }
    if (outcome.summary_new) {
      EXPECT_EQ(board_.Read("www/summary.json"), *outcome.summary_new ? today_summary : kOldSummary);
    } else if (outcome.stamp.empty()) {
      EXPECT_EQ(board_.Read("www/summary.json"), kOldSummary);
    } else {
      EXPECT_EQ(board_.Read("www/summary.json"), SummaryOfFailedRun(today_summary, ErrorCodeOf(outcome.piece)));
    }
    ExpectNoNewFileLeft(board_);
  }
}

// A large log is lent from the page cache in mapped windows, or read in
// blocks with pread() where a window cannot be mapped. A read that fails in
// its middle ends the run as one in a small log does: a pread() that fails,
// and a window whose pages the kernel cannot give, as when the log is cut
// short under it (the kernel's SIGBUS).
TEST_F(OsFaultRun, FailedReadInTheMiddleOfALargeLogIsError8) {
  WriteLargeLog();
  const std::string log = board_.PathOf("MAIL.LOG");
  const std::string trace = board_.PathOf("strace.out");
  const std::vector<std::string> strace = {"strace", "-f", "-o", trace, "-y", "-qq", "-e", "signal=none", "-P", log};
  struct Case {
    const char* name;
    std::vector<std::string> wrapper;
    const char* in_trace;
  };
  const std::vector<Case> cases = {
      // The first window cannot be mapped, and the first read fails.
      {"a failed read",
       {"-e", "trace=mmap,pread64", "-e", "inject=mmap:error=ENOMEM:when=1", "-e", "inject=pread64:error=EIO:when=1"},
       "EIO (Input/output error) (INJECTED)"},
      // The log is cut short while the first window is being mapped.
      {"a log cut short", {"-e", "trace=mmap", "-e", "inject=mmap:delay_exit=1500000:when=1"}, "(DELAYED)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.path_front = {board_.PathOf("bin")};
    WriteLargeLog();
    ProgramRun run = board_.RunXferview({"/F12", "BOARD.CFG"}, options);
    ASSERT_EQ(run.exit_status, 0) << run.console;
    EXPECT_TRUE(board_.Exists("IMPORT.RAN"));
    std::remove(board_.PathOf("HIGH.RAN").c_str());
    std::remove(board_.PathOf("IMPORT.RAN").c_str());
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    std::remove(board_.PathOf("MSG.TXT").c_str());

    options.wrapper = strace;
    options.wrapper.insert(options.wrapper.end(), c.wrapper.begin(), c.wrapper.end());
    if (std::string(c.name) == "a log cut short") {
      // Cut while the mapping waits, before the reader comes to its pages.
      options.wrapper.insert(options.wrapper.begin(),
                             {"sh", "-c", "(sleep 0.5; truncate -s 1000 \"$0\") & exec \"$@\"", log});
    }
    run = board_.RunXferview({"/F12", "BOARD.CFG"}, options);
    EXPECT_NE(board_.Read("strace.out").find(c.in_trace), std::string::npos) << board_.Read("strace.out");
    std::remove(trace.c_str());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.console.find(std::string(kLogPiece) + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorLogEntry("", kLogPiece));
    EXPECT_FALSE(board_.Exists("HIGH.RAN"));
    EXPECT_FALSE(board_.Exists("IMPORT.RAN"));
    EXPECT_EQ(board_.Read("NEWS.ASC"), kOldAscii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), kOldAnsi);
    ExpectNoNewFileLeft(board_);
  }
}

// A large log is read by the run's one thread: no thread is started that
// could take the processor from it. What the run asks of the kernel for
// speed is only that: where the advice to read in order is not taken, the
// log cannot be mapped, or the kernel does not tell whether it holds the
// log in huge pages, the log is read all the same.
TEST_F(OsFaultRun, LargeLogIsReadByOneThreadWithOrWithoutTheKernelsHelp) {
  WriteLargeLog();
  const ProgramRun run = board_.RunXferview({"/NI", "BOARD.CFG"});
  ASSERT_EQ(run.exit_status, 0) << run.console;
  const std::string today_ascii = board_.Read("NEWS.ASC");
  const std::string today_ansi = board_.Read("NEWS.ANS");
  ASSERT_NE(today_ascii, kOldAscii);
  const struct {
    const char* name;
    std::vector<std::string> inject;
  } cases[] = {
      {"all help given", {}},
      {"the advice refused", {"-e", "inject=fadvise64:error=EINVAL"}},
      {"no window mapped", {"-e", "inject=mmap:error=ENOMEM", "-P", board_.PathOf("MAIL.LOG")}},
      {"no word of huge pages", {"-e", "inject=openat:error=ENOENT", "-P", "/proc/self/smaps_rollup"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);
    const std::string trace = board_.PathOf("strace.out");
    RunOptions options;
    options.wrapper = {"strace", "-f", "-o", trace, "-qq", "-e", "signal=none"};
    if (c.inject.empty()) options.wrapper.insert(options.wrapper.end(), {"-e", "trace=clone,clone3,fadvise64"});
    options.wrapper.insert(options.wrapper.end(), c.inject.begin(), c.inject.end());
    const ProgramRun traced = board_.RunXferview({"/NI", "BOARD.CFG"}, options);
    const std::string calls = board_.Read("strace.out");
    std::remove(trace.c_str());
    if (c.inject.empty()) {
      EXPECT_NE(calls.find("POSIX_FADV_SEQUENTIAL"), std::string::npos) << calls;
      EXPECT_EQ(calls.find("clone"), std::string::npos) << calls;
    }
    EXPECT_EQ(calls.find("INJECTED") != std::string::npos, !c.inject.empty()) << calls;
    EXPECT_EQ(traced.exit_status, 0) << traced.console;
    EXPECT_EQ(traced.console, run.console);
    EXPECT_EQ(board_.Read("NEWS.ASC"), today_ascii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), today_ansi);
    EXPECT_FALSE(board_.Exists("XFERVIEW.ERR"));
  }
}

// A signal that strace sends as one call begins.
TEST_F(OsFaultRun, SignalAtOneCallLeavesWholeBulletins) {
  struct Case {
    const char* comment;
    const char* syscall;
    const char* needle;
    bool bulletin_new;  // both news files are today's; else both yesterday's
  };
  const Case cases[] = {
      {"SIGTERM while the ASCII news file is written", "write", "/NEWS.ASC.", false},
      {"SIGTERM while the ANSI news file is synced", "fsync", "/NEWS.ANS.", false},
      // Both files are complete and synced by then, and the renames follow
      // each other directly.
      {"SIGTERM as the ASCII news file is renamed in", "renameat2", "\"NEWS.ASC\", RENAME_EXCHANGE", true},
  };
  const std::string piece = "\n  XFERVIEW was interrupted by signal 15 (SIGTERM).";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);
    std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
    ProgramRun run;
    const int number = CallNumber(Traced(c.syscall, "", run), c.syscall, c.needle, 1);
    ASSERT_NE(number, 0);
    const std::string today_ascii = board_.Read("NEWS.ASC");
    const std::string today_ansi = board_.Read("NEWS.ANS");
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);

    Traced(c.syscall, "signal=SIGTERM:when=" + std::to_string(number), run);
    EXPECT_EQ(run.exit_status, 128 + SIGTERM);
    EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorLogEntry(kStamp, piece));
    EXPECT_EQ(board_.Read("NEWS.ASC"), c.bulletin_new ? today_ascii : kOldAscii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), c.bulletin_new ? today_ansi : kOldAnsi);
    ExpectNoNewFileLeft(board_);
  }
}

// The history file of --history, replaced whole as the news files are and
// before them: a failed call is error 21, the old history stays, no new
// file is left beside it and the news files are not written.
TEST_F(OsFaultRun, EveryFailedCallOfTheHistoryIsToldAndLosesNothing) {
  const std::string kOldHistory =
      "day,network,log_type,imported,exported,last_transfer,runs\r\n"
      "1994-01-02,MetroNet,PC,4,5,22:00,1\r\n";
  const std::string kPiece = "\n  XFERVIEW unable to update the history file HISTORY.CSV";
  const std::vector<std::string> arguments = {"/NI", "--history", "HISTORY.CSV", "BOARD.CFG"};
  const struct {
    const char* comment;
    const char* syscall;
    const char* error;
    std::string needle;
    bool history_new;    // the new history is in place, but its name may not survive a crash
    std::string reason;  // the message's line below kPiece
  } faults[] = {
      {"the old history cannot be opened", "openat", "EACCES", "\"HISTORY.CSV\", O_RDONLY", false,
       "It cannot be opened: Permission denied."},
      {"reading the old history fails", "read", "EIO", "/HISTORY.CSV>", false, "It cannot be read."},
      {"the disk fills while the history is written", "write", "ENOSPC", "/HISTORY.CSV.", false,
       "It cannot be written: No space left on device."},
      {"the new history cannot be synced", "fsync", "EIO", "/HISTORY.CSV.", false,
       "It cannot be written: Input/output error."},
      {"closing the new history fails", "close", "EIO", "/HISTORY.CSV.", false,
       "It cannot be written: Input/output error."},
      {"the new history cannot be renamed in", "renameat2", "EXDEV", "\"HISTORY.CSV\", RENAME_EXCHANGE", false,
       "It cannot be written: Invalid cross-device link."},
      {"the turn of the program directory cannot be taken", "flock", "ENOLCK", "/XFERVIEW.LCK>", false,
       "XFERVIEW unable to lock " + board_.PathOf("XFERVIEW.LCK") + ": No locks available"},
      {"the history's own lock cannot be taken", "flock", "ENOLCK", "/HISTORY.CSV.lock>", false,
       "Its lock file HISTORY.CSV.lock was not had: No locks available."},
      {"the folder of the history cannot be synced", "fsync", "EIO", board_.path() + ">)", true,
       "It cannot be written: Input/output error."},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.comment);
    ProgramRun run;
    int number = 0;
    int faulted = 0;
    std::string today_history;
    for (int attempt = 0; attempt < 4 && (number == 0 || faulted != number); ++attempt) {
      board_.Write("HISTORY.CSV", kOldHistory);
      std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
      for (const std::string& name : board_.Names()) {
        if (name.rfind("HISTORY.CSV.", 0) == 0 && name != "HISTORY.CSV.lock") std::remove(board_.PathOf(name).c_str());
      }
      RemoveNewFilesLeft(board_);
      number = CallNumber(Traced(fault.syscall, "", run, arguments), fault.syscall, fault.needle, 1);
      ASSERT_EQ(run.exit_status, 0) << "the run without a fault: " << run.console;
      ASSERT_NE(number, 0) << "no such call in the trace";
      today_history = board_.Read("HISTORY.CSV");
      board_.Write("HISTORY.CSV", kOldHistory);
      board_.Write("NEWS.ASC", kOldAscii);
      board_.Write("NEWS.ANS", kOldAnsi);
      std::remove(board_.PathOf("XFERVIEW.ERR").c_str());
      // What a run that missed its call and was stopped at once left.
      for (const std::string& name : board_.Names()) {
        if (name.rfind("HISTORY.CSV.", 0) == 0 && name != "HISTORY.CSV.lock") std::remove(board_.PathOf(name).c_str());
      }
      RemoveNewFilesLeft(board_);
      const std::vector<std::string> trace = Traced(
          fault.syscall, std::string("error=") + fault.error + ":when=" + std::to_string(number), run, arguments);
      faulted = CallNumber(trace, fault.syscall, fault.needle, 1);
    }
    ASSERT_EQ(faulted, number);
    ASSERT_NE(today_history, kOldHistory);
    EXPECT_EQ(run.exit_status, 1);
    const std::string piece = kPiece + "\n  " + fault.reason;
    EXPECT_NE(run.console.find(piece + "\n\n"), std::string::npos) << run.console;
    EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorLogEntry(kStamp, piece));
    EXPECT_EQ(board_.Read("HISTORY.CSV"), fault.history_new ? today_history : kOldHistory);
    EXPECT_EQ(board_.Read("NEWS.ASC"), kOldAscii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), kOldAnsi);
    for (const std::string& name : board_.Names()) {
      // The lock file stays, as the program directory's does.
      if (name == "HISTORY.CSV.lock") continue;
      EXPECT_NE(name.rfind("HISTORY.CSV.", 0), 0u) << name << " left behind";
    }
  }
}

// A file system that cannot swap two files (renameat2 says EINVAL): the
// old file keeps a second name instead, by which a failed second rename
// puts it back.
TEST_F(OsFaultRun, FileSystemWithoutSwapsStillTakesTheFirstRenameBack) {
  ProgramRun today;
  Traced("renameat2", "", today);
  ASSERT_EQ(today.exit_status, 0) << today.console;
  const std::string today_ascii = board_.Read("NEWS.ASC");
  const std::string today_ansi = board_.Read("NEWS.ANS");
  struct Case {
    const char* comment;
    const char* rename_fault;  // of renameat(), which the second name takes to
    bool fails;
  };
  const Case cases[] = {
      {"both renames succeed", "", false},
      // The second renameat() is the ANSI file's; the third puts the old
      // ASCII file back.
      {"the ANSI news file cannot be renamed in", "inject=renameat:error=EIO:when=2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    board_.Write("NEWS.ASC", kOldAscii);
    board_.Write("NEWS.ANS", kOldAnsi);
    for (const char* name : {"XFERVIEW.ERR", "MSG.TXT", "HIGH.RAN", "IMPORT.RAN"}) {
      std::remove(board_.PathOf(name).c_str());
    }
    RunOptions options;
    options.path_front = {board_.PathOf("bin")};
    options.wrapper = {"strace",    "-o",
                       "/dev/null", "-qq",
                       "-e",        "signal=none",
                       "-e",        "trace=renameat2,renameat",
                       "-e",        "inject=renameat2:error=EINVAL"};
    if (*c.rename_fault != '\0') {
      options.wrapper.push_back("-e");
      options.wrapper.push_back(c.rename_fault);
    }
    const ProgramRun run = board_.RunXferview({"/F12", "BOARD.CFG"}, options);
    EXPECT_EQ(run.exit_status, c.fails ? 1 : 0) << run.console;
    EXPECT_EQ(board_.Read("NEWS.ASC"), c.fails ? kOldAscii : today_ascii);
    EXPECT_EQ(board_.Read("NEWS.ANS"), c.fails ? kOldAnsi : today_ansi);
    if (c.fails) {
      EXPECT_EQ(board_.Read("XFERVIEW.ERR"), ErrorLogEntry(kStamp, kAnsiPiece));
    }
    ExpectNoNewFileLeft(board_);
  }
}

}  // namespace
}  // namespace xferview_e2e
