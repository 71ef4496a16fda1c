#!/bin/sh
# The demo for a machine without a display: the game plays its first levels by itself
# (tools/demo/demo.txt through the test driver), tells how it goes and where it left the
# profile and its pictures.
# Usage: tools/demo/run.sh KORVANE OUTDIR
set -u
korvane=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
"$korvane" --headless --seed 7 --data-dir "$out/profile" --script "$(dirname "$0")/demo.txt" --pictures "$out" \
  > "$out/demo.log" 2>&1
status=$?
# The demo's own lines, without the services' chatter (all of it is in demo.log).
sed -n -e 's/^\[info\] //' -e '/^Korvane demo\|^Level\|^Won\|^after the script/p' -e '/^\[error\]/p' "$out/demo.log"
echo "The profile is in $out/profile, the pictures:"
ls "$out"/*.png
exit $status
