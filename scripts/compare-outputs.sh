#!/usr/bin/env bash
# Compares what two builds of orvanta-cli print, to show that a change of the code left every
# figure as it was: the iteration logs, plain and JSON results (with --elements), the pictures,
# the design command and the standard grid (table --all) in CSV and JSON, with both methods and
# both models.
#
#   scripts/compare-outputs.sh BASELINE_CLI NEW_CLI [--quick]
#
# Standard output, standard error (the log) and the exit code must be byte-identical, except that
# the new JSON may add keys: then every key of the baseline must be in the new object with the same
# value (numbers compared as the doubles they print), and the keys added are listed. --quick leaves
# out the standard grid, which takes minutes. Exit 0 when everything matches, 1 otherwise.
set -uo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 BASELINE_CLI NEW_CLI [--quick]" >&2
  exit 2
fi
# Absolute paths: the programs run in a scratch folder, where they write their pictures.
base=$(realpath "$1")
new=$(realpath "$2")
quick=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compared=0
failed=0
timed=0

# The iteration log without the notices of its timed clearings and without blank lines.
without_clearings() {
  grep -av -e '^\*\*Previous Iteration DELETED' -e '^\[Iteration Display is cleared every' \
    -e '^10 sec to maintain iteration speed\]' -e $'^\r\?$'
}
added_report=""

# Compares two JSON documents (one object per line): true when every key of the first is in the
# second with the same value; prints the keys the second adds.
json_superset() {
  python3 - "$1" "$2" <<'EOF'
import json, sys

def walk(a, b, path, added):
    if isinstance(a, dict):
        if not isinstance(b, dict):
            return False
        for k in b:
            if k not in a:
                added.add(path + "/" + k)
        return all(k in b and walk(a[k], b[k], path + "/" + k, added) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(
            walk(x, y, path + "[]", added) for x, y in zip(a, b))
    return type(a) == type(b) and a == b

la = open(sys.argv[1]).read().splitlines()
lb = open(sys.argv[2]).read().splitlines()
if len(la) != len(lb):
    sys.exit(1)
added = set()
for x, y in zip(la, lb):
    if not walk(json.loads(x), json.loads(y), "", added):
        sys.exit(1)
if added:
    print(" ".join(sorted(added)))
EOF
}

# run NAME ARGS...: runs both programs with ARGS and compares what they print.
run() {
  local name=$1
  shift
  local b="$work/base" n="$work/new"
  (cd "$work" && "$base" "$@" >"$b.out" 2>"$b.err"; echo $? >"$b.code")
  [[ -f "$work/out.svg" ]] && mv "$work/out.svg" "$b.svg"
  (cd "$work" && "$new" "$@" >"$n.out" 2>"$n.err"; echo $? >"$n.code")
  [[ -f "$work/out.svg" ]] && mv "$work/out.svg" "$n.svg"
  compared=$((compared + 1))
  local problem=""
  cmp -s "$b.code" "$n.code" || problem+=" exit-code"
  if ! cmp -s "$b.err" "$n.err"; then
    # The log clears itself every 10 seconds of a run, so a long search's notices fall between
    # other trials from one run to the next: apart from them the log must be the same.
    if cmp -s <(without_clearings <"$b.err") <(without_clearings <"$n.err"); then
      timed=$((timed + 1))
    else
      problem+=" stderr"
    fi
  fi
  if [[ -f "$b.svg" || -f "$n.svg" ]]; then
    cmp -s "$b.svg" "$n.svg" 2>/dev/null || problem+=" svg"
  fi
  if ! cmp -s "$b.out" "$n.out"; then
    local added
    if [[ " $* " == *" --json "* || " $* " == *" json "* ]] && added=$(json_superset "$b.out" "$n.out"); then
      [[ -n "$added" ]] && added_report+="  $name: adds $added"$'\n'
    else
      problem+=" stdout"
    fi
  fi
  rm -f "$b.svg" "$n.svg"
  if [[ -n "$problem" ]]; then
    failed=$((failed + 1))
    echo "DIFFERS ($problem ): $name: $*"
  fi
}

# The sixteen reference cases (L = 10, kL = 5, aL = 4 at 0° and 30°), both methods and both
# models, plain and JSON with the elements, with the log.
for method in reference fast; do
  for model in reference refined; do
    for pattern in 0 1 2 3 4 5 6 7; do
      for angle in 0 30; do
        common=(--pattern "$pattern" --L 10 --kL 5 --aL 4 --angle "$angle" --method "$method"
                --model "$model" --log)
        run "reference $pattern/$angle $method/$model" solve "${common[@]}"
        run "reference $pattern/$angle $method/$model json" solve "${common[@]}" --json --elements
      done
    done
  done
done

# A spread of other cases: the "Load at Left" shapes at many angles, one-line shapes (kL = 0),
# a concentric load, a load to the left (negative aL), two equilibria, the trial limit, a large
# angle, SI-sized numbers, and pictures.
spread=(
  "5 10 5 4 45" "5 10 2 7.5 75" "5 6 12 3 -30" "5 10 0 4 0" "5 10 5 0 0" "5 10 5 -4 15"
  "7 10 5 4 45" "7 10 2 7.5 75" "7 6 12 3 -30" "7 10 0 4 0" "7 254 127 101.6 60" "7 10 5 -4 90"
  "4 10 5 4 60" "6 10 5 25 15" "1 10 50 100 0" "0 10 10 0 0" "2 10 20 30 0" "3 8 3 0.5 180"
)
for method in reference fast; do
  for model in reference refined; do
    for c in "${spread[@]}"; do
      read -r pattern L kL aL angle <<<"$c"
      common=(--pattern "$pattern" --L "$L" --kL "$kL" --aL "$aL" --angle "$angle" --method "$method"
              --model "$model" --log)
      run "spread $c $method/$model" solve "${common[@]}"
      run "spread $c $method/$model json" solve "${common[@]}" --json --elements --svg out.svg
      run "spread $c $method/$model json bare" solve "${common[@]}" --json
    done
  done
done
run "trial limit" solve --pattern 5 --L 10 --kL 5 --aL 4 --angle 30 --max-trials 5 --log --json --elements
run "trial limit plain" solve --pattern 7 --L 10 --kL 5 --aL 4 --angle 30 --max-trials 5 --log

# Custom groups: the examples and a mirrored, turned group, both models and methods.
cat >"$work/left.json" <<'EOF'
{"format": "orvanta-weld-group", "version": 1, "units": "mm",
 "lines": [{"start": [0, 0], "end": [0, 250]}, {"start": [0, 250], "end": [-120, 250]},
           {"start": [0, 0], "end": [-120, 0]}],
 "arcs": [{"center": [-60, 125], "radius": 30, "start_angle": 10, "end_angle": 200}],
 "load": {"point": [-300, 125], "direction": [0.3, -1]}}
EOF
for group in "$here"/examples/*.json "$work/left.json"; do
  for method in reference fast; do
    for model in reference refined; do
      name="group $(basename "$group") $method/$model"
      run "$name" solve --group "$group" --method "$method" --model "$model" --log
      run "$name json" solve --group "$group" --method "$method" --model "$model" --log --json \
        --elements --svg out.svg
    done
  done
  run "design $(basename "$group")" design --group "$group" --D 5 --load 50 --json
done

# The design command on patterns (C, strength, L_min).
for c in "4 10 5 2.5 0" "5 10 5 4 30" "7 8 4 6 45"; do
  read -r pattern L kL aL angle <<<"$c"
  run "design $c" design --pattern "$pattern" --L "$L" --kL "$kL" --aL "$aL" --angle "$angle" \
    --D 5 --load 100
  run "design $c json" design --pattern "$pattern" --L "$L" --kL "$kL" --aL "$aL" \
    --angle "$angle" --D 5 --load 100 --json --model refined
done

# The standard grid, byte for byte.
if [[ "$quick" != "--quick" ]]; then
  for method in reference fast; do
    for model in reference refined; do
      run "table csv $method/$model" table --all --method "$method" --model "$model" --jobs 2
      run "table json $method/$model" table --all --method "$method" --model "$model" --jobs 2 \
        --format json
    done
  done
fi

echo "Compared $compared runs of $base and $new: $failed differ."
if [[ $timed -gt 0 ]]; then
  echo "$timed logs long enough to be cleared on the clock match apart from where the clearings fell."
fi
if [[ -n "$added_report" ]]; then
  echo "JSON keys added (every baseline key kept with its value):"
  printf '%s' "$added_report" | sort -u | sed -E 's/^  [^:]*: /  /' | sort | uniq -c
fi
[[ $failed -eq 0 ]]
