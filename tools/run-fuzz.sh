#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 120) with inputs up to 1 MB, from a copy of its seeds.
#   VESK_WITH_CLANG=1 tools/install-deps.sh && cmake --preset fuzz && cmake --build --preset fuzz -j 3
#   tools/run-fuzz.sh 120
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
work=$(mktemp -d /tmp/vesk-fuzz.XXXXXX)
status=0
for bin in build/fuzz/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  mkdir -p "$work/$name"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/$name/"
  if "$bin" -max_len=1048576 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1; then
    echo "$name: no findings in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "$name: FINDING, see $work/$name.log and $work/$name-*"
    status=1
  fi
done
exit $status
