// The metrics of --metrics: the run's figures in the text format that
// Prometheus reads, for node_exporter's textfile collector. Each metric has
// its HELP and TYPE lines and the labels `network` and `log_type`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "platform/platform.h"
#include "report/link_history.h"

namespace xferview {

struct RunMetrics {
  std::string network;   // UTF-8
  std::string log_type;  // the letters of configuration line 3
  long imported = 0;     // today
  long exported = 0;
  std::optional<std::int64_t> last_transfer_time;  // Unix time of today's last transfer; none: none today
  std::int64_t run_end_time = 0;                   // Unix time
  bool succeeded = false;
  const LinkHistory* history = nullptr;  // with --history; nullptr: none
  std::optional<bool> silent;            // with --quiet-after: no mail for longer
};

// `value` as a label value of the format: '\', '"' and the line end escaped.
std::string PrometheusLabelValue(std::string_view value);

// The whole file, every line ended by a line end.
std::string MakeMetricsText(const RunMetrics& metrics);

// Writes `text` to `path`, replaced whole (written beside, synced, renamed
// in); error 24 when that fails, and the old file then stays.
Failure WriteMetricsFile(Platform& platform, const char* path, const std::string& text);

}  // namespace xferview
