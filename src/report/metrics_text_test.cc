/*
 * Checks the metrics text character by character and the replacement of the file step by step. The
 * text tests fill a RunMetrics by hand, once with each optional figure set and once with none, and
 * need no platform. The file test runs WriteMetricsFile on a FakePlatform that is told which step
 * shall fail, then looks at what the file holds.
 */
#include "report/metrics_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

TEST(MetricsText, LabelValuesEscapeBackslashQuoteAndLineEnd) {
  // Both sides are C++ literals, so "a\\\\b" stands for four characters: a, two backslashes, b.
  // The case with the three special characters in a row grows from 3 characters to 6, which shows
  // that added backslashes are not escaped a second time.
  const std::pair<std::string, std::string> cases[] = {
      {"MetroNet", "MetroNet"},         {"a\\b", "a\\\\b"},
      {"say \"hi\"", "say \\\"hi\\\""}, {"two\nlines", "two\\nlines"},
      {"\\\"\n", "\\\\\\\"\\n"},        {"Fido\xC3\xA9 {x=1}", "Fido\xC3\xA9 {x=1}"},  // UTF-8 and braces as they are
  };
  // The value is streamed so that a failure names its case.
  for (const auto& [value, escaped] : cases) EXPECT_EQ(PrometheusLabelValue(value), escaped) << value;
}

// The text format as Prometheus documents it: HELP and TYPE before the
// samples of each metric, labels in braces, a line end after each line.
TEST(MetricsText, EveryFigureOfARunWithItsHistory) {
  // metrics keeps only a pointer to this object, so it has to live until MakeMetricsText has
  // returned.
  LinkHistory history;
  history.last_7_days = {40, 15};
  history.last_30_days = {400, 150};
  RunMetrics metrics;
  // The quote in the name checks that the writer escapes its labels, not just that
  // PrometheusLabelValue can.
  metrics.network = "Metro\"Net";
  metrics.log_type = "PC";
  metrics.imported = 31;
  metrics.exported = 12;
  // 06:18 UTC on January 3, 1994; the end of the run below is 14:30 on the same day, 29520 seconds
  // later.
  metrics.last_transfer_time = 757577880;
  metrics.run_end_time = 757607400;
  metrics.succeeded = true;
  metrics.history = &history;
  // Set to false rather than left unset, so the metric has to appear with the value 0.
  metrics.silent = false;
  // The closing brace is left off, because the samples of the recent days add their label before
  // it.
  const std::string labels = "{network=\"Metro\\\"Net\",log_type=\"PC\"";
  // Comparing the whole text also fixes the order of the metrics, their help texts and the last
  // line end, so a change to one of these in MakeMetricsText needs the same change here.
  EXPECT_EQ(MakeMetricsText(metrics),
            "# HELP xferview_imported_messages Messages imported today, as the last run found them.\n"
            "# TYPE xferview_imported_messages gauge\n"
            "xferview_imported_messages" +
                labels +
                "} 31\n"
                "# HELP xferview_exported_messages Messages exported today, as the last run found them.\n"
                "# TYPE xferview_exported_messages gauge\n"
                "xferview_exported_messages" +
                labels +
                "} 12\n"
                "# HELP xferview_last_transfer_timestamp_seconds Unix time of today's last transfer.\n"
                "# TYPE xferview_last_transfer_timestamp_seconds gauge\n"
                "xferview_last_transfer_timestamp_seconds" +
                labels +
                "} 757577880\n"
                "# HELP xferview_run_end_timestamp_seconds Unix time at which the last run ended.\n"
                "# TYPE xferview_run_end_timestamp_seconds gauge\n"
                "xferview_run_end_timestamp_seconds" +
                labels +
                "} 757607400\n"
                "# HELP xferview_run_success 1 when the last run ended without an error, else 0.\n"
                "# TYPE xferview_run_success gauge\n"
                "xferview_run_success" +
                labels +
                "} 1\n"
                "# HELP xferview_recent_imported_messages Messages imported in the last days, from the history file.\n"
                "# TYPE xferview_recent_imported_messages gauge\n"
                "xferview_recent_imported_messages" +
                labels +
                ",days=\"7\"} 40\n"
                "xferview_recent_imported_messages" +
                labels +
                ",days=\"30\"} 400\n"
                "# HELP xferview_recent_exported_messages Messages exported in the last days, from the history file.\n"
                "# TYPE xferview_recent_exported_messages gauge\n"
                "xferview_recent_exported_messages" +
                labels +
                ",days=\"7\"} 15\n"
                "xferview_recent_exported_messages" +
                labels +
                ",days=\"30\"} 150\n"
                "# HELP xferview_link_quiet 1 when the network has had no mail for longer than --quiet-after, else 0.\n"
                "# TYPE xferview_link_quiet gauge\n"
                "xferview_link_quiet" +
                labels + "} 0\n");
}

// Without a transfer today, a history or --quiet-after, their metrics are
// absent rather than 0; a failed run says 0.
TEST(MetricsText, WhatTheRunDoesNotKnowIsAbsent) {
  RunMetrics metrics;
  metrics.network = "MetroNet";
  metrics.log_type = "T";
  const std::string text = MakeMetricsText(metrics);
  // HELP and TYPE lines carry the name too, so finding it nowhere proves that they are absent
  // along with the sample.
  EXPECT_EQ(text.find("xferview_last_transfer_timestamp_seconds"), std::string::npos);
  EXPECT_EQ(text.find("xferview_recent_"), std::string::npos);
  EXPECT_EQ(text.find("xferview_link_quiet"), std::string::npos);
  // succeeded is left at its default, false. The count of 0 below is present because imported is a
  // plain number, not an optional one.
  EXPECT_NE(text.find("xferview_run_success{network=\"MetroNet\",log_type=\"T\"} 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("xferview_imported_messages{network=\"MetroNet\",log_type=\"T\"} 0\n"), std::string::npos);
}

TEST(MetricsText, TheFileIsReplacedWholeOrError24) {
  for (const char* fault : {"open", "write", "finish", "commit", "sync-folder"}) {
    SCOPED_TRACE(fault);
    // A new platform for each fault keeps the file and the faults of one round out of the next.
    FakePlatform platform;
    platform.files["x.prom"] = "old\n";
    // A fault is named by its step and the path, with a space between.
    platform.faults = {std::string(fault) + " x.prom"};
    EXPECT_EQ(WriteMetricsFile(platform, "x.prom", "new\n").code, ErrorCode::kMetricsNotWritten);
    // Only a folder that cannot be synced comes after the rename.
    EXPECT_EQ(platform.files["x.prom"], std::string(fault) == "sync-folder" ? "new\n" : "old\n");
  }
  // No file exists here beforehand, so this also covers the first writing.
  FakePlatform platform;
  EXPECT_EQ(WriteMetricsFile(platform, "x.prom", "new\n").code, ErrorCode::kNone);
  EXPECT_EQ(platform.files["x.prom"], "new\n");
}

}  // namespace
}  // namespace xferview
