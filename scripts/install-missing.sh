#!/usr/bin/env bash
# Installs the Debian packages that xferview needs, when they are missing.
# Needs root (or sudo) only when something is missing; an ordinary user
# without sudo is told in one line what is missing, and the status is 1.
#
#   bash scripts/install-missing.sh [GROUP...]
#
# GROUP is one of the groups below; without one, every group is installed.
set -euo pipefail
declare -A groups=(
  # Building xferview and the stand-in UTI programs.
  [program]="cmake ninja-build g++"
  # The tests under both compilers and the sanitizers, the perftests and the
  # runs under strace; GNU time measures their memory; promtool (of prometheus) checks the metrics files.
  [tests]="clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev faketime tmux strace prometheus time"
  # The Debian package and CI's checks of it: cpack's file, dpkg-deb and
  # dpkg-shlibdeps (dpkg-dev) and fakeroot, lintian, and mandoc for the
  # manual page.
  [packaging]="file dpkg-dev fakeroot lintian mandoc"
  # The pictures of the screens: the clock fixed, ANSI rendered as PNG.
  [pictures]="faketime ansilove"
  # The web page in a real browser: headless Chromium, and the PC's own
  # font, in which the page's cells are 8 by 16 pixels.
  [browser]="chromium fonts-pc python3"
  # The Windows cross-build and its whole runs under wine.
  [windows]="mingw-w64 wine wine64 procps"
  # The real mail exchange of the type C test: the mailer, the tosser, and
  # ip to bring up loopback in a private network namespace. The tosser also
  # takes in the report posted as a packet (ftn_packet_test.cc).
  [exchange]="binkd crashmail iproute2"
  # CI's checks of the sources: their format and clang-tidy's findings, both
  # of version 14, whose output the checks are kept to.
  [checks]="clang-format-14 clang-tidy-14"
)
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=(program tests packaging pictures browser windows exchange checks)
packages=()
for group in "${chosen[@]}"; do
  [ -n "${groups[$group]+set}" ] || { echo "install-missing.sh: no group '$group' (${!groups[*]})" >&2; exit 2; }
  read -r -a members <<<"${groups[$group]}"
  packages+=("${members[@]}")
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "Needs the Debian packages ${missing[*]}, and installing them needs root: run 'apt-get install ${missing[*]}' as root, then this again." >&2
    exit 1
  }
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# What the wait is for, before it starts: apt's own sums of what it will
# fetch and unpack (--print-uris installs nothing).
LC_ALL=C $sudo apt-get install --print-uris "${missing[@]}" | grep -E '^(Need to get|After this operation)' || true
# apt's progress is shown: the fetches, the unpacking and the setting up.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
