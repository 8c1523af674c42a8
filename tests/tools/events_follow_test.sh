#!/usr/bin/env bash
# `vesk-runway events --follow` as a person runs it: it prints a line appended after it started, and
# SIGTERM or SIGINT end it with exit 0; bad arguments end it at once with a message and a non-zero code.
#   tests/tools/events_follow_test.sh BINARY
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "events_follow_test: $*" >&2; exit 1; }
line() { printf '{"time":1.5,"service":"analytics","name":"%s","parameters":{}}\n' "$1" >>"$dir/events.jsonl"; }

# Waits (up to five seconds, in short steps) until FILE contains TEXT.
wait_for() {
  for _ in $(seq 1 100); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done
  return 1
}

for sig in TERM INT; do
  : >"$dir/out"
  line "before_$sig"
  "$bin" events --follow --data-dir "$dir" >"$dir/out" 2>"$dir/err" &
  pid=$!
  wait_for "$dir/out" "before_$sig" || fail "SIG$sig run: the existing line was not printed"
  line "after_$sig"
  wait_for "$dir/out" "after_$sig" || fail "SIG$sig run: the appended line was not printed"
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" -eq 0 ] || fail "SIG$sig ended the command with $rc, not 0 ($(cat "$dir/err"))"
done

for args in "--follow --bogus" "--follow extra" "--name"; do
  # shellcheck disable=SC2086
  timeout 5 "$bin" events --data-dir "$dir" $args >"$dir/out" 2>"$dir/err"
  rc=$?
  [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "events $args ended with $rc"
  [ -s "$dir/err" ] || fail "events $args printed no message"
done
timeout 5 "$bin" events --follow --data-dir "$dir/missing" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 1 ] || fail "following a missing folder ended with $rc, not 1"
grep -q "no such folder" "$dir/err" || fail "following a missing folder: $(cat "$dir/err")"
echo "events_follow_test: ok"
