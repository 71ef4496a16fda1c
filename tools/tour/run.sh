#!/bin/sh
# The screenshot tour: every scene, popup and guide, off-screen, from a new player's
# profile, on a 16:9 screen, a 19.5:9 phone and a 4:3 tablet at once; each size gets a
# folder of numbered PNGs.
# Usage: tools/tour/run.sh KORVANE OUTDIR [WIDTHxHEIGHT...]  (default: the three sizes)
set -eu
korvane=$1 out=$2
shift 2
[ $# -gt 0 ] || set -- 1280x720 1560x720 960x720
here=$(dirname "$0")
rm -rf "$out"
for size in "$@"; do
  mkdir -p "$out/$size"
  "$korvane" --headless --seed 7 --size "$size" --data-dir "$out/$size/profile" --settings "$here/settings.json" \
    --script "$here/tour.txt" --pictures "$out/$size" > "$out/$size/tour.log" 2>&1 &
  echo $! > "$out/$size/pid"
done
failed=0
for size in "$@"; do
  if wait "$(cat "$out/$size/pid")"; then
    echo "$(ls "$out/$size"/*.png | wc -l) pictures in $out/$size"
  else
    echo "the tour at $size stopped:" >&2
    grep -E "\[error\]" "$out/$size/tour.log" >&2 || tail -n 5 "$out/$size/tour.log" >&2
    failed=1
  fi
  rm -f "$out/$size/pid"
done
exit $failed
