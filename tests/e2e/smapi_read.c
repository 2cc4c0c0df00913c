/* Reads every message of one message base through Husky's smapi
 * (MsgOpenArea, MsgReadMsg) and prints it for ftn_packet_test.cc:
 *
 *   smapi_read jam|squish|msg PATH [echo]
 *
 * Each message is printed as
 *   message N
 *   from NAME
 *   to NAME
 *   subject TEXT
 *   orig Z:N/F.P
 *   dest Z:N/F.P
 *   kludge TEXT          one line for each kludge of the control info
 *   text LINE            one line for each line of the text (CR ends a line)
 *   end
 * Exit status 1 when the base cannot be opened or a message read. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <huskylib/huskylib.h>
#include <smapi/msgapi.h>

static void print_lines(const char *head, const char *bytes, size_t size, char separator) {
  size_t start = 0;
  for (size_t at = 0; at <= size; ++at) {
    if (at < size && bytes[at] != separator && bytes[at] != '\0') continue;
    if (at > start) printf("%s %.*s\n", head, (int)(at - start), bytes + start);
    else if (separator == '\r' && at < size && bytes[at] == '\r') printf("%s\n", head);
    if (at < size && bytes[at] == '\0') break;
    start = at + 1;
  }
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: smapi_read jam|squish|msg PATH [echo]\n");
    return 2;
  }
  word type = strcmp(argv[1], "jam") == 0 ? MSGTYPE_JAM : strcmp(argv[1], "squish") == 0 ? MSGTYPE_SQUISH : MSGTYPE_SDM;
  if (argc > 3 && strcmp(argv[3], "echo") == 0) type |= MSGTYPE_ECHO;
  struct _minf minf;
  memset(&minf, 0, sizeof minf);
  minf.req_version = 0;
  minf.def_zone = 21;
  if (MsgOpenApi(&minf) != 0) return 1;
  HAREA area = MsgOpenArea((byte *)argv[2], MSGAREA_NORMAL, type);
  if (area == NULL) {
    fprintf(stderr, "smapi_read: cannot open %s\n", argv[2]);
    return 1;
  }
  for (dword n = 1; n <= MsgGetHighMsg(area); ++n) {
    HMSG msg = MsgOpenMsg(area, MOPEN_READ, n);
    if (msg == NULL) continue; /* a *.MSG number without its file */
    XMSG header;
    const dword text_size = MsgGetTextLen(msg);
    const dword control_size = MsgGetCtrlLen(msg);
    char *text = calloc(text_size + 1, 1);
    char *control = calloc(control_size + 1, 1);
    if (text == NULL || control == NULL ||
        MsgReadMsg(msg, &header, 0, text_size, (byte *)text, control_size, (byte *)control) == (dword)-1) {
      fprintf(stderr, "smapi_read: cannot read message %lu of %s\n", (unsigned long)n, argv[2]);
      return 1;
    }
    printf("message %lu\n", (unsigned long)n);
    printf("from %s\nto %s\nsubject %s\n", (char *)header.from, (char *)header.to, (char *)header.subj);
    printf("orig %u:%u/%u.%u\n", header.orig.zone, header.orig.net, header.orig.node, header.orig.point);
    printf("dest %u:%u/%u.%u\n", header.dest.zone, header.dest.net, header.dest.node, header.dest.point);
    print_lines("kludge", control, control_size, '\001');
    print_lines("text", text, text_size, '\r');
    printf("end\n");
    free(text);
    free(control);
    MsgCloseMsg(msg);
  }
  MsgCloseArea(area);
  MsgCloseApi();
  return 0;
}
