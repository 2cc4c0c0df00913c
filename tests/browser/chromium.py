"""Headless Chromium as the page tests start it, and its failures told with
Chromium's own standard error (a sandbox refused, /dev/shm not writable),
which is what says why it failed."""
import os
import subprocess
import sys

TIME_LIMIT = 120


def fail(what, stderr):
    sys.exit("%s: %s; Chromium's standard error:\n%s" % (os.path.basename(sys.argv[0]), what,
                                                           (stderr or "").strip() or "(nothing)"))


def run(arguments, profile):
    """Runs headless Chromium with `arguments` and a profile folder of its
    own; its standard output and error. Any failure ends the script."""
    command = [
        "chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + profile,
    ] + arguments
    # Chromium's sandbox refuses to start as root, and is needed otherwise.
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=TIME_LIMIT,
                              stdin=subprocess.DEVNULL)
    except OSError as error:
        fail("Chromium cannot be started (%s)" % error, "")
    except subprocess.TimeoutExpired as error:
        stderr = error.stderr.decode(errors="replace") if isinstance(error.stderr, bytes) else error.stderr
        fail("Chromium did not end within %d s" % TIME_LIMIT, stderr)
    if done.returncode != 0:
        fail("Chromium ended with status %d" % done.returncode, done.stderr)
    return done.stdout, done.stderr
