/*
 * Sends the report of a run either through the UTI programs or as a packet, depending on whether a
 * packet folder is set. CheckPacketOptions has to come first, since the packet path relies on the
 * address it demands. RecordedPosts supplies the board's own earlier posts for type S logs.
 */
#include "run/report_post.h"

#include <string>

#include "report/post_packet.h"
#include "report/post_record.h"
#include "report/post_report_message.h"
#include "run/error_report.h"

namespace xferview {

namespace {

constexpr const char* kReportSubject = "RELAY REPORT";

// Stores the option with its folder before failing, so that the error can name it. The folder must
// not be null; CheckPacketOptions returns early in that case.
void RefusePacketOption(RunContext& run) {
  run.settings.refused_option.Assign("--packet ");
  run.settings.refused_option.Append(run.settings.packet_folder);
  FailRun(run, ErrorCode::kOptionRefused);
}

}  // namespace

void CheckPacketOptions(RunContext& run, bool echomail_only) {
  const RunSettings& settings = run.settings;
  if (settings.packet_folder == nullptr) return;
  if (!settings.board_address || (echomail_only && settings.area_tag.empty())) RefusePacketOption(run);
}

void PostPacketOfRun(RunContext& run, PacketMessage& message, bool quiet) {
  std::string name;
  FailRunOn(run, PostPacket(run.platform, run.settings, message, name));
  if (!quiet) {
    XFERVIEW_PRINT(run.console, "===> Posted the report as packet %s into %s\n", name.c_str(),
                   run.settings.packet_folder);
  }
}

PostedMessages RecordedPosts(RunContext& run) {
  PostedMessages posts;
  // Other log types get an empty list, and the record is not even opened.
  if (run.settings.log_type != LogType::kS) return posts;
  const std::string path = std::string(run.settings.program_directory.view()) + kPostRecordFileName;
  std::string why;
  // An unreadable record costs only a warning on standard error; the run goes on.
  if (!ReadPostRecord(run.platform, path, posts, why)) {
    run.platform.WriteStandardError("xferview: warning: " + why +
                                    "; the board's own posts may be counted as imported\n");
    return posts;
  }
  if (run.settings.packet_folder != nullptr) MarkWaitingPosts(run.platform, run.settings.packet_folder, posts);
  return posts;
}

void PostReport(RunContext& run, const char* silent_since) {
  // Points into the summary's own string, which must stay unchanged until the report is posted.
  const char* details = run.summary.details.c_str();
  if (run.settings.packet_folder == nullptr) {
    FailRunOn(run, PostReportMessage(run.platform, run.console, run.settings, run.summary, kReportSubject, details,
                                     silent_since));
    return;
  }
  PacketMessage message =
      ReportPacketMessage(run.platform, run.settings, run.summary, kReportSubject, details, silent_since);
  PostPacketOfRun(run, message, false);
}

}  // namespace xferview
