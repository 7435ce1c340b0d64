#!/usr/bin/env bash
# Takes the screenshots of the documentation (docs/images/) from the real window on a virtual X
# display: a C shape with the load at right solved, its solution in the picture box, the design
# panel beside the window and the group editor with the example bracket. Needs xvfb, xdotool and
# imagemagick (apt-get install -y xvfb xdotool imagemagick).
# Usage: scripts/docs-screenshots.sh [program, default build-test/bin/orvanta] [folder, default docs/images]
#   QT_SCALE_FACTOR=1.5 scripts/docs-screenshots.sh build-test/bin/orvanta /tmp/shots-1.5
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
program="$(realpath "${1:-build-test/bin/orvanta}")"
out="${2:-docs/images}"
mkdir -p "$out"
out="$(realpath "$out")"

work="$(mktemp -d)"
display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
sleep 2

# A settings store and a runtime folder of its own, so that no running copy is found.
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$program" >/dev/null 2>&1 &
app=$!

window_named() {  # the first visible window whose title matches
  local id=""
  for _ in $(seq 1 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.1
  done
  echo "No window named $1" >&2
  exit 1
}
# Crops the screen to the windows given (their bounding box) into a file.
shoot() {
  local file="$1"
  shift
  local x0=100000 y0=100000 x1=0 y1=0
  for id in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    ((X < x0)) && x0=$X
    ((Y < y0)) && y0=$Y
    ((X + WIDTH > x1)) && x1=$((X + WIDTH))
    ((Y + HEIGHT > y1)) && y1=$((Y + HEIGHT))
  done
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$out/$file"
  echo "$out/$file: $((x1 - x0)) x $((y1 - y0))"
}
key() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 60 "$1"; sleep 0.2; }

main="$(window_named '^Orvanta')"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
sleep 1

# Places in the window at scale 1 (525 x 629 pixels), scaled to the window's size.
eval "$(xdotool getwindowgeometry --shell "$main")"
main_width=$WIDTH
main_height=$HEIGHT
click() {
  xdotool mousemove --window "$main" $(($1 * main_width / 525)) $(($2 * main_height / 629)) click 1
  sleep 0.5
}
# The C shape with the load at right is the fifth entry of the pattern list.
click 205 390
key Home Down Down Down Down Return
# L, kL, aL and the angle, one Tab apart, then Calculate.
click 240 449
for value in 10 5 4 30; do
  key ctrl+a
  type_text "$value"
  key Tab
done
click 399 604
sleep 3
shoot main-window.png "$main"

key alt+s
sleep 1
shoot solution.png "$main"

click 170 604
design="$(window_named '^Design strength')"
sleep 1
# The required strength, 60 kips (the panel at scale 1 is 520 pixels wide).
eval "$(xdotool getwindowgeometry --shell "$design")"
xdotool mousemove --window "$design" $((280 * WIDTH / 520)) $((140 * WIDTH / 520)) click 1
sleep 0.5
type_text 60
key Tab
shoot design-panel.png "$design"
click 170 604

# The ninth entry of the pattern list opens the group editor; Open… reads the example bracket.
click 205 390
key End Return
editor="$(window_named '^Custom Weld Group')"
sleep 1
xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus --sync "$editor"
key alt+o
sleep 1
type_text "$root/examples/bracket-three-sides.json"
key Return
sleep 2
shoot group-editor.png "$editor"
