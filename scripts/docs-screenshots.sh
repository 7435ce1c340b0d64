#!/usr/bin/env bash
# Takes the screenshots of the documentation (docs/images/) from the real window on a virtual X
# display (Xvfb, installed by scripts/deps.sh): orvanta_docs_screenshots, built with the tests,
# drives the window through its controls' names (the C shape with the load at right solved, its
# solution, the design panel with two load cases, the group editor with the example bracket, a
# solved bolt group) and takes each picture from the screen. It checks every step and fails with
# its reason when one does not reach its state; so does this script.
#
# At scale 1 on display :71 (1600 × 1000) every image; at scale 1.5 on display :72 (2400 × 1800) the
# design panel again, as design-panel-1.5x.png.
# Usage: scripts/docs-screenshots.sh [build folder, default build-test] [folder, default docs/images]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
out="${2:-docs/images}"
driver="$(realpath "$build/bin/orvanta_docs_screenshots")"
if [ ! -x "$driver" ]; then
  echo "docs-screenshots: $driver is missing: cmake --build $build --target orvanta_docs_screenshots" >&2
  exit 1
fi
mkdir -p "$out"
out="$(realpath "$out")"
examples="$(realpath examples)"

work="$(mktemp -d)"
servers=()
cleanup() {
  # Each server waited for, so that its display is free again when the script ends.
  for pid in "${servers[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

# Starts Xvfb on display $1 with a screen of $2 and waits until it answers.
start_display() {
  local display="$1" screen="$2"
  if [ -e "/tmp/.X11-unix/X${display#:}" ]; then
    echo "docs-screenshots: display $display is taken" >&2
    exit 1
  fi
  Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb${display#:}.log" 2>&1 &
  servers+=("$!")
  for _ in $(seq 1 50); do
    if xdpyinfo -display "$display" >/dev/null 2>&1; then return; fi
    sleep 0.1
  done
  echo "docs-screenshots: Xvfb did not start on $display" >&2
  cat "$work/xvfb${display#:}.log" >&2
  exit 1
}

# The walk-through on display $1 into folder $2, with the environment given after them.
shoot() {
  local display="$1" folder="$2"
  shift 2
  env DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" "$@" "$driver" "$folder" "$examples"
}

start_display :71 1600x1000
shoot :71 "$out"

start_display :72 2400x1800
shoot :72 "$work/scaled" QT_SCALE_FACTOR=1.5
cp "$work/scaled/design-panel.png" "$out/design-panel-1.5x.png"
echo "$out/design-panel-1.5x.png (scale 1.5)"
