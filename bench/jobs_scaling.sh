#!/bin/sh
# How `simulate --seeds --jobs` scales: the same first levels with 1, 2, 4 and 8 games at a time.
# usage: bench/jobs_scaling.sh [VESK_RUNWAY] [GAMES] [JOB COUNTS...]
#   (defaults: build/release/vesk-runway, 1000 games, job counts 1 2 4 8)
# Prints a table: wall time of each run, its speed-up over the first job count, and the peak memory of
# one game. Exits non-zero when a run fails or the reports of different job counts differ.
set -eu
bin=${1:-build/release/vesk-runway}
games=${2:-1000}
[ $# -ge 2 ] && shift 2 || shift $#
counts=${*:-1 2 4 8}
[ -x "$bin" ] || { echo "jobs_scaling: $bin is not an executable (build it, or name the binary)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
first=""
base=""
echo "$games first levels with $bin on $(nproc) cores; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| jobs | wall | speed-up | peak memory per game |"
echo "|---|---|---|---|"
for jobs in $counts; do
  start=$(date +%s.%N)
  line=$("$bin" simulate --levels 1 --seeds "1..$games" --jobs "$jobs" --start-time 1767225600 \
           --report "$out/r$jobs.json" 2>"$out/err$jobs") ||
    { echo "jobs $jobs: simulate failed:" >&2; tail -5 "$out/err$jobs" >&2; exit 1; }
  end=$(date +%s.%N)
  wall=$(echo "$end - $start" | bc -l)
  [ -z "$base" ] && { base=$wall; first=$jobs; }
  mem=$(echo "$line" | sed -n 's/.*peak memory per game \([0-9]*\) MB.*/\1/p')
  printf '| %d | %.1f s | %.2f× | %s MB |\n' "$jobs" "$wall" "$(echo "$base / $wall" | bc -l)" "${mem:-?}"
done
echo
# Every run played the same games: the reports must agree.
for jobs in $counts; do
  cmp -s "$out/r$first.json" "$out/r$jobs.json" ||
    { echo "jobs $jobs: report differs from jobs $first" >&2; exit 1; }
done
echo "reports identical across job counts; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
