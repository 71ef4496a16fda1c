#!/bin/sh
# A simulator session leaves the data folder as it found it, byte for byte.
# Usage: simulator_keeps_profile.sh KORVANE DATA_DIR SCRIPT
set -eu
korvane=$1 data=$2 script=$3
rm -rf "$data"
# A player's profile, as a first run leaves it.
"$korvane" --headless --frames 300 --seed 5 --data-dir "$data" >/dev/null 2>&1
snapshot() { (cd "$data" && find . -type f | sort | xargs sha256sum); }
before=$(snapshot)
"$korvane" --simulator 3 --headless --seed 5 --data-dir "$data" --script "$script"
after=$(snapshot)
if [ "$before" != "$after" ]; then
  echo "the simulator changed the data folder:"
  printf '%s\n' "$before" > "$data.before"
  printf '%s\n' "$after" > "$data.after"
  diff "$data.before" "$data.after" || true
  exit 1
fi
echo "data folder unchanged"
