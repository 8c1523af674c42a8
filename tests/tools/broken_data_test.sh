#!/usr/bin/env bash
# A game that cannot start on a broken data file ends with a message and exit 1, never an abort; a
# balancing run over such games fails and writes no report.
#   tests/tools/broken_data_test.sh BINARY SOURCE_DATA_DIR
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "broken_data_test: $*" >&2; exit 1; }
cp -r "$2" "$dir/data"
# A merge left half done: conflict markers in the scene file.
sed -i '2i <<<<<<< HEAD' "$dir/data/scenes/game_scene.json"
export VESK_DATA_ROOT=$dir/data

VESK_DATA_ROOT=$dir/data "$bin" simulate --levels 1 --seed 1 --data-dir "$dir/game" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 1 ] || fail "simulate ended with $rc, not 1 ($(tail -3 "$dir/err"))"
grep -q "fix the scene file" "$dir/err" || fail "the reason is not printed: $(tail -3 "$dir/err")"
grep -q "terminate called" "$dir/err" && fail "the game aborted instead of ending with an error"

"$bin" simulate --levels 1 --seeds 1..2 --jobs 2 --report "$dir/r.json" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -ne 0 ] || fail "the balancing run over broken games succeeded"
grep -q "exit 1" "$dir/err" || fail "the balancing run does not name the games' exit status: $(tail -3 "$dir/err")"
[ ! -e "$dir/r.json" ] || fail "a report was written for failed games"
echo "broken_data_test: ok"
