/*
 * Prints the answer to "--help" on the given console, one source line for each line of the screen,
 * from the forms of the command down to its exit statuses. The text is fixed: it reads no
 * settings, so defaults, file names, error numbers and exit statuses are written out by hand and
 * must be changed together with the code they describe. The sections follow one another in the
 * order a reader needs them, and each keeps its own column for the descriptions.
 */
#include "run/help_text.h"

namespace xferview {

// Every long option of the table has its line under "Options", and no line
// is wider than 79 columns, so that it fits any terminal without wrapping.
void PrintHelp(TextStream& console) {
  // The further forms are indented by seven blanks, the width of "Usage: ", so that the command
  // names stand under each other. An escaped quote takes two characters in the source but one
  // column on the screen, which matters when counting a line against the limit of 79.
  XFERVIEW_PRINT(console, "Usage: xferview [SWITCH...] [OPTION...] CONFIG-FILE\n");
  XFERVIEW_PRINT(console, "       xferview --stats FILE [--days N] [--json FILE]\n");
  // Here --area is not in brackets: the tables of --stats go out as an echomail, and that needs an
  // area. For a normal run's report it is optional, as the lines on --area below tell.
  XFERVIEW_PRINT(console, "       xferview --stats FILE --packet DIR --address Z:N/F --area TAG\n");
  XFERVIEW_PRINT(console, "       xferview --help | --version\n");
  XFERVIEW_PRINT(console, "\n");
  XFERVIEW_PRINT(console, "After a BBS has exchanged mail with its hub, xferview reads today's transfer\n");
  XFERVIEW_PRINT(console, "from the mail program's log that CONFIG-FILE names, posts a RELAY REPORT to\n");
  XFERVIEW_PRINT(console, "the sysop through the board's UTIHIGH.EXE and UTIIMPRT.EXE, and then writes\n");
  XFERVIEW_PRINT(console, "the bulletin: the ASCII and the ANSI news file. A report that fails stops the\n");
  XFERVIEW_PRINT(console, "run before the news files are written. Paths in CONFIG-FILE count from the\n");
  XFERVIEW_PRINT(console, "current directory.\n");
  XFERVIEW_PRINT(console, "\n");
  // The rule about the second "/" is what lets an absolute path stand as CONFIG-FILE: "/H" is a
  // switch, while "/home/bbs.cfg" has a second separator and is a path.
  XFERVIEW_PRINT(console, "Switches (letters of either case; an argument with a second \"/\" is a path):\n");
  // This text ends with exit status 1 and --help with 0, so the two lines must keep their
  // different numbers.
  XFERVIEW_PRINT(console, "  /?, /H, /Help     show the old usage text; exit status 1\n");
  XFERVIEW_PRINT(console, "  /0                display mode: show all eight styles, one after another\n");
  XFERVIEW_PRINT(console, "  /1 to /8          display mode: show that style; any key pages, Esc leaves\n");
  XFERVIEW_PRINT(console, "  /X#               never show style #; style 8 takes its place\n");
  XFERVIEW_PRINT(console, "  /F#               post the report into forum # (up to 4 characters; 0)\n");
  XFERVIEW_PRINT(console, "  /NI               post no report; the bulletin is written all the same\n");
  XFERVIEW_PRINT(console, "  /NS               write no news files\n");
  XFERVIEW_PRINT(console, "  /DYYYY-MM-DD      take that day as today: the log's date, the screens, the\n");
  XFERVIEW_PRINT(console, "                    style of the weekday (the report keeps the clock's)\n");
  XFERVIEW_PRINT(console, "  /D-N              take the day N days before the clock's (/D-1: yesterday)\n");
  XFERVIEW_PRINT(console, "A switch that sets nothing (/N1, /Q) is ignored, named in a warning on\n");
  // 23 is the code whose message quotes the refused option, as in "cannot take the option --days
  // 0"; this number has to stay equal to that code.
  XFERVIEW_PRINT(console, "standard error; an unknown option (--hlep) stops the run, error 23.\n");
  XFERVIEW_PRINT(console, "\n");
  XFERVIEW_PRINT(console, "Options (a value may also follow \"=\", as in --html=FILE):\n");
  XFERVIEW_PRINT(console, "  --help            show this text; exit status 0\n");
  XFERVIEW_PRINT(console, "  --version         show the version; exit status 0\n");
  XFERVIEW_PRINT(console, "  --html FILE       also write the bulletin as a web page (HTML5, UTF-8)\n");
  // The console's lines have to move to standard error in this case, or they would mix with the
  // JSON and a program reading standard output could not parse it.
  XFERVIEW_PRINT(console, "  --json FILE       write the run's summary as JSON; with \"-\" on standard\n");
  XFERVIEW_PRINT(console, "                    output, and the console's lines go to standard error\n");
  XFERVIEW_PRINT(console, "  --history FILE    keep each day's figures of each network in a CSV file\n");
  XFERVIEW_PRINT(console, "  --stats FILE      show the last 30 days, 12 weeks and 12 months of the\n");
  XFERVIEW_PRINT(console, "                    history FILE and stop, without running anything else\n");
  // The value in parentheses is what holds when the option is not given. The same 30 stands in the
  // text of --stats above, so the two must change together.
  XFERVIEW_PRINT(console, "  --days N          the number of days that --stats shows (30)\n");
  XFERVIEW_PRINT(console, "  --template FILE   fill in the sysop's own ANSI screen in place of a style\n");
  XFERVIEW_PRINT(console, "  --utf8 FILE       also write the ANSI bulletin with its characters in UTF-8\n");
  XFERVIEW_PRINT(console, "  --metrics FILE    write the run's figures for Prometheus (a .prom file for\n");
  XFERVIEW_PRINT(console, "                    node_exporter's textfile collector), also after an error\n");
  // The option with its value is 19 characters long and overruns the column, so its description
  // starts three places further right; the lines that continue it go back to the usual indent of
  // 20. The line of --address is shifted in the same way.
  XFERVIEW_PRINT(console, "  --quiet-after HOURS  name the network when it has had no mail for longer\n");
  XFERVIEW_PRINT(console, "                    than HOURS (needs --history): on standard error, in the\n");
  XFERVIEW_PRINT(console, "                    report, the JSON summary and the metrics; exit status 0\n");
  XFERVIEW_PRINT(console, "  --dry-run         run it all, but write no file and run no UTI program: show\n");
  XFERVIEW_PRINT(console, "                    each file's path and size, and the report's text\n");
  XFERVIEW_PRINT(console, "  --packet DIR      post the report as a FidoNet packet into DIR, the tosser's\n");
  XFERVIEW_PRINT(console, "                    local inbound, in place of the UTI programs; with --stats,\n");
  XFERVIEW_PRINT(console, "                    post the tables there as an echomail of --area\n");
  XFERVIEW_PRINT(console, "  --address Z:N/F[.P] the board's FidoNet address, which --packet needs\n");
  XFERVIEW_PRINT(console, "  --area TAG        post the packet as an echomail in the board's area TAG\n");
  XFERVIEW_PRINT(console, "                    (without it, a private netmail to --address)\n");
  XFERVIEW_PRINT(console, "  --to NAME         the name the packet's message is addressed to (Sysop)\n");
  XFERVIEW_PRINT(console, "\n");
  XFERVIEW_PRINT(console, "Environment:\n");
  // The column is set by the longest name, XFERVIEW_CHILD_TIMEOUT, so the continued line is
  // indented by 26 here and not by 20.
  XFERVIEW_PRINT(console, "  XFERVIEW_DIR            the program directory, whatever path started it\n");
  XFERVIEW_PRINT(console, "  XFERVIEW_CHILD_TIMEOUT  seconds a UTI program may run (600; 0: no limit)\n");
  XFERVIEW_PRINT(console, "  PATH                    searched for the UTI programs after the current\n");
  XFERVIEW_PRINT(console, "                          directory\n");
  XFERVIEW_PRINT(console, "\n");
  // The three places are given in order of precedence, and the first that applies is the program
  // directory. The files listed below, the error log among them, are looked for there.
  XFERVIEW_PRINT(console, "Files, in the program directory: XFERVIEW_DIR; else the current directory\n");
  XFERVIEW_PRINT(console, "when xferview is started by its plain name or from the folder it was\n");
  XFERVIEW_PRINT(console, "installed into; else the folder of the path that started it:\n");
  XFERVIEW_PRINT(console, "  XFERVIEW.ERR          the error log, appended to after every error\n");
  XFERVIEW_PRINT(console, "  XFERVIEW.LCK          the lock through which runs take turns\n");
  XFERVIEW_PRINT(console, "  MSG.TXT, UTIHIGH.NUM  exchanged with the UTI programs, then deleted\n");
  XFERVIEW_PRINT(console, "  XFERVIEW.MID          the last MSGID serial of a packet (--packet)\n");
  XFERVIEW_PRINT(console, "\n");
  XFERVIEW_PRINT(console, "Exit status:\n");
  XFERVIEW_PRINT(console, "  0        the run completed (also without a transfer of today), Esc left\n");
  XFERVIEW_PRINT(console, "           display mode, or --help or --version was answered\n");
  XFERVIEW_PRINT(console, "  1        an error, told on the console and in XFERVIEW.ERR; \"man xferview\"\n");
  XFERVIEW_PRINT(console, "           lists each error code with what to do (DIAGNOSTICS)\n");
  // The sums are written out for the signals that are handled: SIGHUP is 1, SIGINT 2 and SIGTERM
  // 15, which gives 129, 130 and 143. ReportInterruption returns the same 128 + N.
  XFERVIEW_PRINT(console, "  128 + N  stopped by signal N: SIGHUP 129, SIGINT 130, SIGTERM 143\n");
}

}  // namespace xferview
