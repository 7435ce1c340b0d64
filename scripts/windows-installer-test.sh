#!/usr/bin/env bash
# Tests the Windows installer under Wine, in a fresh Wine prefix, once per install mode (per user
# and for every user): a silent install (/S), the installed command line solves the reference
# case, the installed window opens titled "Orvanta" on an Xvfb display with the Windows platform
# plugin, and the silent uninstaller removes every installed file, the Start-menu entry and the
# uninstall entry. Makes the installer first (scripts/windows-package.sh) when it is missing.
# Usage: scripts/windows-installer-test.sh [build folder, default build-windows-app]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-windows-app}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
source scripts/windows-env.sh

bash scripts/deps.sh wine wine64 xvfb xdotool
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
setup="$build/Orvanta-$version-setup.exe"
if [ -z "$version" ] || [ ! -f "$setup" ]; then
  bash scripts/windows-package.sh "$build"
  version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
  setup="$build/Orvanta-$version-setup.exe"
fi

fail() {
  echo "windows-installer-test: $*" >&2
  exit 1
}

# The reference case and its coefficient, as the command line prints it on every platform.
reference=(solve --pattern c-load-right --L 10 --kL 5 --aL 4 --angle 0)
expected_c="C: 3.2434750"

# An X display for the window: Xvfb on a free display number, ended with this script.
cleanup() {
  wineserver --kill >/dev/null 2>&1 || true
  orvanta_xvfb_stop
}
trap cleanup EXIT
orvanta_xvfb_start || fail "no X display"
display="$DISPLAY"

for mode in CurrentUser AllUsers; do
  echo "== $mode"
  export WINEPREFIX="$build/wine-installer-test"
  wineserver --kill >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  orvanta_wine_env "$WINEPREFIX"
  drive="$WINEPREFIX/drive_c"

  DISPLAY='' wine "$setup" /S "/$mode" </dev/null
  wineserver --wait

  cli="$(find "$drive" -name orvanta-cli.exe -print -quit)"
  [ -n "$cli" ] || fail "$mode: orvanta-cli.exe not installed"
  install_dir="$(dirname "$cli")"
  case "$mode" in
    CurrentUser) [[ "$install_dir" == */AppData/Local/Programs/Orvanta ]] ||
                 fail "$mode: installed into $install_dir, not the user's programs folder" ;;
    AllUsers)    [[ "$install_dir" == "$drive/Program Files/Orvanta" ]] ||
                 fail "$mode: installed into $install_dir, not Program Files" ;;
  esac
  for file in orvanta.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll uninstall.exe \
              licenses/Qt/SOURCE.txt; do
    [ -f "$install_dir/$file" ] || fail "$mode: $file not installed"
  done
  shortcut="$(find "$drive" -path '*Start Menu/Programs/Orvanta.lnk' -print -quit)"
  [ -n "$shortcut" ] || fail "$mode: no Start-menu entry"
  grep -q 'Uninstall\\\\Orvanta' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" ||
    fail "$mode: no uninstall entry"

  # The installed command line, run from its own folder with nothing on WINEPATH.
  output="$(cd "$install_dir" && DISPLAY='' wine ./orvanta-cli.exe "${reference[@]}" </dev/null | tr -d '\r')"
  grep -qF "$expected_c" <<<"$output" || fail "$mode: orvanta-cli printed: $output"

  # The installed window, with the Windows platform plugin, on the Xvfb display. The Wine session
  # so far ran without a display, and its desktop process keeps that: a new session starts with it.
  wineserver --kill || true
  wineserver --wait || true
  (cd "$install_dir" && DISPLAY="$display" wine ./orvanta.exe </dev/null >/dev/null 2>&1 &)
  window=""
  for _ in $(seq 1 120); do
    window="$(DISPLAY="$display" xdotool search --name '^Orvanta$' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 1
  done
  [ -n "$window" ] || fail "$mode: the installed window did not open titled \"Orvanta\""
  wineserver --kill
  wineserver --wait || true

  DISPLAY='' wine "$install_dir/uninstall.exe" /S "/$mode" </dev/null
  wineserver --wait
  # The uninstaller copies itself to the temporary folder and runs from there: wait for it.
  for _ in $(seq 1 60); do
    [ -d "$install_dir" ] || break
    sleep 1
  done
  if [ -d "$install_dir" ]; then
    fail "$mode: left behind after uninstalling: $(cd "$install_dir" && find . | head -n 20)"
  fi
  [ ! -e "$shortcut" ] || fail "$mode: the Start-menu entry is left behind"
  if grep -q 'Uninstall\\\\Orvanta' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"; then
    fail "$mode: the uninstall entry is left behind"
  fi
  echo "$mode: installed, solved ($expected_c), window opened, uninstalled"
done
wineserver --kill >/dev/null 2>&1 || true
rm -rf "$build/wine-installer-test"
echo "windows-installer-test: passed"
