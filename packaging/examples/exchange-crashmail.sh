#!/bin/sh
# The morning exchange of a board whose tosser is CrashMail II, with binkd
# as its mailer, and xferview as its last step: run from the board user's
# crontab, say at 06:00 (see crontab beside this file for xferview's own
# line).
#
# The board's configuration for xferview, mail.cfg, names crashmail's log:
#   line 3 (log type)  C
#   line 8 (the log)   the LOGFILE of crashmail.prefs, here log/crashmail.log
# crashmail.prefs wants LOGLEVEL 3 or more, so that the log names each area.
# Paths count from /home/bbs, the current directory of every step.
cd /home/bbs || exit 1

# Call the hub, 21:1/100, and take what it has for the board.
binkd -p -P 21:1/100 binkd.cfg
# Toss the packets received into the JAM areas, then export what was
# written on the board; the second call sends it to the hub.
crashmail SETTINGS crashmail.prefs TOSS
crashmail SETTINGS crashmail.prefs SCAN
binkd -p -P 21:1/100 binkd.cfg

# The bulletin of today's exchange and the report to the sysop in forum 12.
xferview /F12 mail.cfg >>xferview.log 2>&1 || echo "xferview failed: see /home/bbs/XFERVIEW.ERR"
