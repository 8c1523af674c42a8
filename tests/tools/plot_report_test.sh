#!/bin/sh
# tools/plot_report.py on two small real reports: every chart drawn once per report side by side, the
# comparison table with both reports' figures, and clear refusals of what is not a report.
# usage: plot_report_test.sh VESK_RUNWAY
set -eu
bin=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
plot="/usr/bin/python3 $here/tools/plot_report.py"
/usr/bin/python3 -c 'import matplotlib' 2>/dev/null || { echo "python3-matplotlib is missing"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" simulate --levels 2 --seeds 1..2 --jobs 2 --start-time 1767225600 --report "$out/defaults.json" >/dev/null 2>&1 ||
  fail "simulate did not write the first report"
"$bin" simulate --levels 2 --seeds 3..4 --jobs 2 --start-time 1767225600 --report "$out/tuning.json" >/dev/null 2>&1 ||
  fail "simulate did not write the second report"

$plot "$out/defaults.json" "$out/tuning.json" -o "$out/both.html" >/dev/null || fail "two reports were refused"
html=$(cat "$out/both.html")
# Eight charts per report, in rows of two columns.
[ "$(grep -o '<img ' "$out/both.html" | wc -l)" -eq 16 ] || fail "expected 16 charts"
[ "$(grep -o '<div class="row"><div class="col"><img [^>]*></div><div class="col"><img ' "$out/both.html" | wc -l)" -eq 8 ] ||
  fail "the charts are not side by side"
# Both reports named, and their figures compared for the bot they share.
echo "$html" | grep -q '<th>defaults</th><th>tuning</th><th>difference</th>' || fail "no comparison table"
echo "$html" | grep -q '<tr><td>default</td><td>games</td><td>2</td><td>2</td><td>+0</td></tr>' || fail "games not compared"
echo "$html" | grep -q '<td>default</td><td>coins after level 2, median</td>' || fail "coins not compared"
# The labels can be given.
$plot "$out/defaults.json" --compare "$out/tuning.json" --labels before,after -o "$out/labels.html" >/dev/null
grep -q '<th>before</th><th>after</th>' "$out/labels.html" || fail "--labels not used"
# One report alone: one column, no comparison.
$plot "$out/defaults.json" -o "$out/one.html" >/dev/null
[ "$(grep -o '<img ' "$out/one.html" | wc -l)" -eq 8 ] || fail "expected 8 charts for one report"
! grep -q '<h2>Compared</h2>' "$out/one.html" || fail "a comparison with one report"

# Refusals: not a report, three reports, labels that do not fit.
echo '{"hello": 1}' > "$out/other.json"
if $plot "$out/defaults.json" "$out/other.json" -o "$out/x.html" 2>"$out/err"; then fail "a non-report was accepted"; fi
grep -q 'is not a balancing report' "$out/err" || fail "unclear error for a non-report: $(cat "$out/err")"
if $plot "$out/defaults.json" "$out/tuning.json" "$out/tuning.json" -o "$out/x.html" 2>/dev/null; then fail "three reports"; fi
if $plot "$out/defaults.json" "$out/tuning.json" --labels one -o "$out/x.html" 2>/dev/null; then fail "one label for two"; fi
[ ! -e "$out/x.html" ] || fail "a refused run wrote a page"
echo "plot_report: ok"
