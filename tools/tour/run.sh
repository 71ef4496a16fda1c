#!/bin/sh
# The screenshot tour: every scene, popup and guide, off-screen, from a new player's
# profile, into one folder of numbered PNGs.
# Usage: tools/tour/run.sh KORVANE OUTDIR
set -eu
korvane=$1 out=$2
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
"$korvane" --headless --seed 7 --data-dir "$out/profile" --settings "$here/settings.json" \
  --script "$here/tour.txt" --pictures "$out" > "$out/tour.log" 2>&1 || {
  grep -E "\[error\]" "$out/tour.log" >&2
  exit 1
}
echo "$(ls "$out"/*.png | wc -l) pictures in $out"
