#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzzing build for a bounded time, one after another.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS_PER_HARNESS [HARNESS...]
# Each grows a working corpus in BUILD_DIR/fuzz-corpus/<harness>, seeded from
# fuzz/corpus/<harness> and fuzz/regressions/<harness>; a crasher is written to
# BUILD_DIR/fuzz-crashes/<harness>/ (copy it into fuzz/regressions/<harness>/ once fixed).
set -uo pipefail

build=${1:?usage: $0 BUILD_DIR SECONDS [HARNESS...]}
seconds=${2:?usage: $0 BUILD_DIR SECONDS [HARNESS...]}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do harnesses+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

failed=()
for name in "${harnesses[@]}"; do
  corpus="$build/fuzz-corpus/$name"
  crashes="$build/fuzz-crashes/$name"
  mkdir -p "$corpus" "$crashes"
  case "$name" in
    profile_*) dict=profile.dict ;;
    script) dict=script.dict ;;
    wav) dict= ;;
    *) dict=json.dict ;;
  esac
  # A harness with no regressions yet has no folder for them.
  seeds=()
  for folder in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  echo "== $name: $seconds s"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      ${dict:+-dict="$root/fuzz/$dict"} -artifact_prefix="$crashes/" \
      "$corpus" "${seeds[@]}" \
      2> "$build/fuzz-$name.log"; then
    failed+=("$name")
  fi
  grep -E "^stat::number_of_executed_units|^(==|SUMMARY)" "$build/fuzz-$name.log" | head -5
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "found crashes in: ${failed[*]} (inputs under $build/fuzz-crashes/, logs in $build/fuzz-<name>.log)" >&2
  exit 1
fi
echo "no crashes"
