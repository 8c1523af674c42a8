#!/bin/sh
# How `simulate --seeds --jobs` scales: the same first levels with 1, 2, 4 and 8 games at a time.
# usage: bench/jobs_scaling.sh [VESK_RUNWAY] [GAMES]   (defaults: the release build, 1000 games)
# Prints the wall time of each run, its speed-up over one job, and the peak memory of a game.
set -eu
bin=${1:-build/release/vesk-runway}
games=${2:-1000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
base=""
for jobs in 1 2 4 8; do
  start=$(date +%s.%N)
  line=$("$bin" simulate --levels 1 --seeds "1..$games" --jobs "$jobs" --start-time 1767225600 --report "$out/r$jobs.json")
  end=$(date +%s.%N)
  wall=$(echo "$end - $start" | bc -l)
  [ -z "$base" ] && base=$wall
  mem=$(echo "$line" | sed -n 's/.*peak memory per game \([0-9]*\) MB.*/\1/p')
  printf 'jobs %d: %7.1f s wall, speed-up %4.2fx, peak %s MB per game\n' "$jobs" "$wall" "$(echo "$base / $wall" | bc -l)" "$mem"
done
# Every run played the same games: the reports must agree.
for jobs in 2 4 8; do cmp -s "$out/r1.json" "$out/r$jobs.json" || { echo "jobs $jobs: report differs from jobs 1" >&2; exit 1; }; done
echo "reports identical across job counts; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
