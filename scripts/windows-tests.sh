#!/usr/bin/env bash
# Builds the whole program for 64-bit Windows (scripts/windows-build.sh: the window, the command
# line and their tests) and runs every test under Wine, the window's Qt Test suites on the
# offscreen platform; non-zero on any failure.
# Usage: scripts/windows-tests.sh [build folder, default build-windows-app] [ctest options...]
#   e.g. scripts/windows-tests.sh build-windows-app -LE slow   (about 4 minutes less)
# ORVANTA_WINDOWS_APP=OFF builds and tests the engine and the command line alone, without Qt.
# WINEPREFIX, when set, names the Wine prefix; else one is made in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-windows-app}"
shift || true
mkdir -p "$build"
build="$(cd "$build" && pwd)"
source scripts/windows-env.sh

bash scripts/windows-build.sh "$build"

orvanta_wine_env "$build/wine"
unset DISPLAY
if [ "${ORVANTA_WINDOWS_APP:-ON}" = ON ]; then
  bash scripts/deps.sh xvfb
  orvanta_wine_qt_path "$(bash scripts/windows-qt.sh)"
  # The tests that read their PDF records run poppler's pdftotext and pdfinfo: the host's own,
  # which Wine starts from its program path (tests/app/platform/host_tool_path.h gives them host
  # file names).
  bash scripts/deps.sh poppler-utils
  WINEPATH="$WINEPATH;Z:\\usr\\bin"
  # The window's suites run on the offscreen platform; the one that checks the platform services
  # through the Windows API (windows_platform_test) opens real windows with the Windows platform
  # plugin, which Wine draws on an X display.
  trap orvanta_xvfb_stop EXIT
  orvanta_xvfb_start
fi

# One Wine server for the whole run, with its helper processes started here (their output goes
# to /dev/null, so they never hold a test's output pipe open), so that parallel tests never race to
# start them. A Windows program that Wine fails to start at all ends at once with no output; such
# a start is tried once more (--repeat until-pass:2). A test that fails on its own merits fails
# again and is reported.
wineserver --persistent
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 "$@" ||
  status=$?
wineserver --kill || true
exit "$status"
