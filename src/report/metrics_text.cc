/*
 * Turns the figures of a run into Prometheus text and puts that text in a file. MakeMetricsText
 * passes each figure to a MetricsWriter, which builds the shared labels once and appends line
 * after line to one string. Figures the run lacks are left out, not written as 0. WriteMetricsFile
 * is a separate step that takes the finished text as it is.
 */
#include "report/metrics_text.h"

#include <memory>

namespace xferview {

namespace {

class MetricsWriter {
 public:
  // The labels are kept without braces, so that Sample can put further ones behind them before
  // closing.
  explicit MetricsWriter(const RunMetrics& metrics)
      : labels_("network=\"" + PrometheusLabelValue(metrics.network) + "\",log_type=\"" +
                PrometheusLabelValue(metrics.log_type) + "\"") {}

  // The HELP and TYPE lines of a gauge.
  void Gauge(std::string_view name, std::string_view help) {
    text_.append("# HELP ").append(name).append(" ").append(help).append("\n");
    text_.append("# TYPE ").append(name).append(" gauge\n");
  }
  // One sample of the gauge `name`, with `more` labels after the two.
  void Sample(std::string_view name, std::int64_t value, std::string_view more = "") {
    // `more` brings its own leading comma: with ",days=\"7\"" a sample ends in
    // log_type="PC",days="7"} and its value.
    text_.append(name).append("{").append(labels_).append(more).append("} ");
    text_.append(std::to_string(value)).append("\n");
  }
  void One(std::string_view name, std::string_view help, std::int64_t value) {
    Gauge(name, help);
    Sample(name, value);
  }
  std::string& text() { return text_; }

 private:
  std::string labels_;
  std::string text_;
};

}  // namespace

std::string PrometheusLabelValue(std::string_view value) {
  std::string escaped;
  // One pass over the input means that a backslash added here is not escaped again. Bytes of UTF-8
  // characters beyond ASCII never equal one of the three cases and pass unchanged.
  for (const char c : value) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '"': escaped += "\\\""; break;
      case '\n': escaped += "\\n"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string MakeMetricsText(const RunMetrics& metrics) {
  MetricsWriter out(metrics);
  out.One("xferview_imported_messages", "Messages imported today, as the last run found them.", metrics.imported);
  out.One("xferview_exported_messages", "Messages exported today, as the last run found them.", metrics.exported);
  if (metrics.last_transfer_time) {
    out.One("xferview_last_transfer_timestamp_seconds", "Unix time of today's last transfer.",
            *metrics.last_transfer_time);
  }
  out.One("xferview_run_end_timestamp_seconds", "Unix time at which the last run ended.", metrics.run_end_time);
  out.One("xferview_run_success", "1 when the last run ended without an error, else 0.", metrics.succeeded ? 1 : 0);
  if (metrics.history != nullptr) {
    const LinkHistory& history = *metrics.history;
    // Gauge is called once for the two samples, because a metric may have only one HELP and one
    // TYPE line.
    out.Gauge("xferview_recent_imported_messages", "Messages imported in the last days, from the history file.");
    out.Sample("xferview_recent_imported_messages", history.last_7_days.imported, ",days=\"7\"");
    out.Sample("xferview_recent_imported_messages", history.last_30_days.imported, ",days=\"30\"");
    out.Gauge("xferview_recent_exported_messages", "Messages exported in the last days, from the history file.");
    out.Sample("xferview_recent_exported_messages", history.last_7_days.exported, ",days=\"7\"");
    out.Sample("xferview_recent_exported_messages", history.last_30_days.exported, ",days=\"30\"");
  }
  // This asks whether the value is set, not whether it is true: a set false still writes a sample
  // of 0.
  if (metrics.silent) {
    out.One("xferview_link_quiet", "1 when the network has had no mail for longer than --quiet-after, else 0.",
            *metrics.silent ? 1 : 0);
  }
  // text() returns a reference, so without the move the whole string would be copied.
  return std::move(out.text());
}

Failure WriteMetricsFile(Platform& platform, const char* path, const std::string& text) {
  std::unique_ptr<ByteSink> file = platform.OpenForWriting(path, WriteMode::kReplaceWhole);
  if (file == nullptr) return FailureOf(ErrorCode::kMetricsNotWritten);
  file->Write(text);
  // The order matters, and || stops at the first failure: Commit is not reached unless Finish
  // succeeded, so a broken text never replaces the old file. SyncFolder comes last, when the new
  // file is already in place.
  if (!file->Finish() || !file->Commit() || !file->SyncFolder()) return FailureOf(ErrorCode::kMetricsNotWritten);
  return Failure{};
}

}  // namespace xferview
