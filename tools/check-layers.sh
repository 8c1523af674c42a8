#!/usr/bin/env bash
# Fails on any include that goes against the layer order in README.md (its "Layout" section): a file
# includes only from its own layer and the layers listed before it, and inside the engine a facility
# includes only the facilities its "may use" line names. tests/, bench/ and fuzz/ may include anything.
#   tools/check-layers.sh [ROOT]     ROOT defaults to the repository holding this script
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
readme="$root/README.md"
[ -f "$readme" ] || { echo "check-layers: $readme not found" >&2; exit 2; }

# The two lists between their markers, comment lines and blanks left out.
section() {
  awk -v start="<!-- $1 -->" -v stop="<!-- end $1 -->" '
    $0 == start { on = 1; next }
    $0 == stop  { on = 0; next }
    on && NF && $1 != "```" { print }' "$readme"
}

declare -a layer_names=() layer_dirs=()
while read -r name dirs; do
  layer_names+=("$name")
  layer_dirs+=("$dirs")
done < <(section "layer order")
[ ${#layer_names[@]} -gt 0 ] || { echo "check-layers: no \"<!-- layer order -->\" list in README.md" >&2; exit 2; }

declare -A may_use=()
while read -r facility uses; do
  may_use["${facility%:}"]="$uses"
done < <(section "engine facilities")

order=$(IFS=' '; echo "${layer_names[*]}" | sed 's/ / < /g')
cd "$root"

# Every project file, then every include line of the layered folders, go to one awk pass: the include is
# resolved the way the build does (own folder, src/, app/) and its layer compared with the file's.
layers_spec=$(for i in "${!layer_names[@]}"; do echo "${layer_names[$i]} ${layer_dirs[$i]}"; done)
engine_spec=$(for f in "${!may_use[@]}"; do echo "$f ${may_use[$f]}"; done)
all_dirs=$(printf '%s\n' "${layer_dirs[@]}" | tr ' ' '\n' | sort -u)
missing=0
for dir in $all_dirs; do
  [ -d "$dir" ] || { echo "README.md layer order names $dir, which does not exist" >&2; missing=1; }
done
for src_dir in src/*/; do
  src_dir=${src_dir%/}
  grep -qxF "$src_dir" <<<"$all_dirs" ||
    { echo "$src_dir: in no layer; add it to the layer order in README.md (Layout)" >&2; missing=1; }
done
[ "$missing" -eq 0 ] || exit 1

set +e
{
  find src app -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's/^/F /'
  # shellcheck disable=SC2086
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' $all_dirs | sed 's/^/I /'
} | awk -v layers="$layers_spec" -v engine="$engine_spec" -v order="$order" '
  BEGIN {
    n = split(layers, rows, "\n")
    for (r = 1; r <= n; r++) {
      k = split(rows[r], f, " ")
      name[r] = f[1]
      for (c = 2; c <= k; c++) { dirs[++nd] = f[c]; dirlayer[nd] = r }
    }
    m = split(engine, erows, "\n")
    for (r = 1; r <= m; r++) {
      k = split(erows[r], f, " ")
      known[f[1]] = 1
      uses[f[1]] = ""
      for (c = 2; c <= k; c++) { may[f[1], f[c]] = 1; uses[f[1]] = uses[f[1]] (c > 2 ? " " : "") f[c] }
    }
  }
  function layer(path,   d) {
    for (d = 1; d <= nd; d++) if (index(path, dirs[d] "/") == 1) return dirlayer[d]
    return 0
  }
  function normal(path,   parts, k, i, out, j) {
    k = split(path, parts, "/"); j = 0
    for (i = 1; i <= k; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && j > 0) { j--; continue }
      out[++j] = parts[i]
    }
    path = out[1]
    for (i = 2; i <= j; i++) path = path "/" out[i]
    return path
  }
  $1 == "F" { exists[$2] = 1; next }
  $1 == "I" {
    line = substr($0, 3)
    split(line, p, ":")
    file = p[1]; num = p[2]
    inc = line; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    dir = file; sub(/\/[^\/]*$/, "", dir)
    target = ""
    if (normal(dir "/" inc) in exists) target = normal(dir "/" inc)
    else if (("src/" inc) in exists) target = "src/" inc
    else if (("app/" inc) in exists) target = "app/" inc
    if (target == "") next
    from = layer(file); to = layer(target)
    if (!to) next
    if (to > from) {
      printf "%s:%s: includes \"%s\": %s must not include %s (layers, lowest first: %s)\n", file, num, inc, name[from], name[to], order
      bad++
      next
    }
    if (file ~ /^src\/engine\// && target ~ /^src\/engine\//) {
      split(file, a, "/"); split(target, b, "/")
      if (a[3] == b[3]) next
      if (!(a[3] in known)) {
        printf "%s:%s: engine/%s has no line in the engine facilities of README.md\n", file, num, a[3]; bad++
      } else if (!((a[3], b[3]) in may)) {
        printf "%s:%s: includes \"%s\": engine/%s may use only %s (README.md, engine facilities)\n", file, num, inc, a[3], uses[a[3]]; bad++
      }
    }
  }
  END { exit bad > 0 }' >&2
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "check-layers: includes against the layer order; move the code down a layer or reach it through an interface the lower layer owns (README.md, Layout)" >&2
  exit 1
fi
echo "check-layers: every include follows the layer order ($order)"
