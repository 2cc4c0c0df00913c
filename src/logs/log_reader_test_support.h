// What the log reader tests share: one reader run over a log held by the
// fake platform (Monday, January 3, 1994 at 14:30), and the summary that a
// run is expected to leave, compared field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/run_settings.h"
#include "logs/log_reading.h"
#include "platform/fake_platform.h"
#include "text/text_stream.h"

namespace xferview {

inline constexpr char kTestLogPath[] = "MAIL.LOG";

using ReadFunction = LogReading (*)(const LogInput&);

// Runs `read` over the log of `settings` on `platform`, whose console
// takes what the reader prints.
inline LogReading ReadOn(FakePlatform& platform, const RunSettings& settings, ReadFunction read) {
  ConsoleStream console(platform);
  return read(LogInput{platform, console, settings});
}

// One run of `read` over `log`. The run is made in the constructor, so a
// table row gives a fresh platform and summary.
class ReaderRun {
 public:
  ReaderRun(ReadFunction read, std::string log, std::string_view hub_name = {}) {
    settings.log_path.Assign(kTestLogPath);
    settings.hub_name.Assign(hub_name);
    platform.files[kTestLogPath] = std::move(log);
    reading = ReadOn(platform, settings, read);
  }

  const TransferSummary& summary() const { return reading.summary; }
  // A reader opens its log and nothing else: the error log is the run's.
  bool OpenedTheLogAlone() const {
    return platform.calls == std::vector<std::string>{std::string("open ") + kTestLogPath} &&
           platform.files.size() == 1;
  }

  FakePlatform platform;
  RunSettings settings;
  LogReading reading;
};

// The fields that a reader of message counts fills: `{}` for a log without
// today's transfer, else Found(stamp) and the fields that differ from 0 and
// empty, such as Found("14:05 on 01-03-94").Exported(12).
struct ExpectedTransfer {
  std::int16_t exported = 0;
  std::int16_t imported = 0;
  std::string stamp;
  std::string details;
  bool found = false;

  static ExpectedTransfer Found(std::string stamp_text) {
    ExpectedTransfer expected;
    expected.stamp = std::move(stamp_text);
    expected.found = true;
    return expected;
  }
  ExpectedTransfer Exported(std::int16_t count) const {
    ExpectedTransfer expected = *this;
    expected.exported = count;
    return expected;
  }
  ExpectedTransfer Imported(std::int16_t count) const {
    ExpectedTransfer expected = *this;
    expected.imported = count;
    return expected;
  }
  ExpectedTransfer Details(std::string text) const {
    ExpectedTransfer expected = *this;
    expected.details = std::move(text);
    return expected;
  }
};

inline void ExpectTransfer(const TransferSummary& summary, const ExpectedTransfer& expected) {
  EXPECT_EQ(summary.exported_count, expected.exported);
  EXPECT_EQ(summary.imported_count, expected.imported);
  EXPECT_EQ(summary.transfer_stamp.view(), expected.stamp);
  EXPECT_EQ(summary.details.view(), expected.details);
  EXPECT_EQ(summary.transfer_found, expected.found);
  EXPECT_EQ(summary.publication_count, 0);
  EXPECT_TRUE(summary.publications[0].empty());
}

// The fields that the publications reader fills, in the same manner; rows
// past `rows` must be empty.
struct ExpectedPublications {
  std::int16_t count = 0;
  std::vector<std::string> rows;
  std::string stamp;
  std::string details;
  bool found = false;

  static ExpectedPublications Found(std::int16_t publication_count) {
    ExpectedPublications expected;
    expected.count = publication_count;
    expected.found = true;
    return expected;
  }
  ExpectedPublications Rows(std::vector<std::string> names) const {
    ExpectedPublications expected = *this;
    expected.rows = std::move(names);
    return expected;
  }
  ExpectedPublications Stamp(std::string text) const {
    ExpectedPublications expected = *this;
    expected.stamp = std::move(text);
    return expected;
  }
  ExpectedPublications Details(std::string text) const {
    ExpectedPublications expected = *this;
    expected.details = std::move(text);
    return expected;
  }
};

inline void ExpectPublications(const TransferSummary& summary, const ExpectedPublications& expected) {
  EXPECT_EQ(summary.publication_count, expected.count);
  for (std::size_t row = 0; row < TransferSummary::kMaxPublications; ++row) {
    const std::string wanted = row < expected.rows.size() ? expected.rows[row] : std::string();
    EXPECT_EQ(summary.publications[row].view(), wanted) << "row for count " << row + 1;
  }
  EXPECT_EQ(summary.transfer_stamp.view(), expected.stamp);
  EXPECT_EQ(summary.details.view(), expected.details);
  EXPECT_EQ(summary.transfer_found, expected.found);
  EXPECT_EQ(summary.exported_count, 0);
  EXPECT_EQ(summary.imported_count, 0);
}

// A row of a reader's table of cases.
struct TransferCase {
  const char* what;
  std::string log;
  ExpectedTransfer expected;
};

template <std::size_t N>
void ExpectEachCase(ReadFunction read, const TransferCase (&cases)[N]) {
  for (const TransferCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRun reader(read, c.log);
    EXPECT_FALSE(reader.reading.failure.failed());
    ExpectTransfer(reader.summary(), c.expected);
  }
}

// A log read with today's transfer in it: the progress lines alone on the
// console, no file but the log touched, and the date pattern that the
// report message will see.
inline void ExpectReadWithoutReport(const ReaderRun& reader, const std::string& progress_lines,
                                    std::string_view date_pattern) {
  EXPECT_FALSE(reader.reading.failure.failed());
  EXPECT_EQ(reader.platform.console, progress_lines);
  EXPECT_TRUE(reader.OpenedTheLogAlone());
  EXPECT_EQ(reader.summary().date_pattern.view(), date_pattern);
}

// The lines that a reader prints after its progress lines when the log of
// MAIL.LOG holds no transfer of today. The reader fails nothing and writes
// nothing: the note of code 15 in the error log is the run order's.
inline void ExpectNotFoundReport(const ReaderRun& reader, const std::string& progress_lines,
                                 bool names_communication_error) {
  EXPECT_FALSE(reader.reading.failure.failed());
  EXPECT_EQ(reader.platform.console,
            progress_lines + "\n==>  Screen display aborted due to following possible causes:" +
                (names_communication_error ? "\n==>      Communication Error reported in MAIL.LOG." : "") +
                "\n==>      /NS switch used on command line."
                "\n==>      Today's date not found in MAIL.LOG.\n");
  EXPECT_TRUE(reader.OpenedTheLogAlone());
  EXPECT_FALSE(reader.summary().transfer_found);
}

}  // namespace xferview
