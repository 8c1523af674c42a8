#!/usr/bin/env bash
# tools/check-layers.sh on small trees under the repository's README: a clean tree passes; an upward include,
# an engine facility reaching past its line and a src/ folder in no layer each fail, naming file, include
# and rule.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check="$repo/tools/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with every folder the README's lists name.
make_tree() {
  rm -rf "$work/t" && mkdir -p "$work/t" && cp "$repo/README.md" "$work/t/"
  awk '/^<!-- layer order -->$/{on=1;next} /^<!-- end layer order -->$/{on=0} on && NF && $1 != "```" {for (i = 2; i <= NF; i++) print $i}' \
    "$repo/README.md" | while read -r dir; do mkdir -p "$work/t/$dir"; done
  for f in core tasks storage net tween physics nav anim audio assets ui; do mkdir -p "$work/t/src/engine/$f"; done
  printf '#pragma once\n' > "$work/t/src/engine/core/Object.h"
  printf '#pragma once\n#include "engine/core/Object.h"\n' > "$work/t/src/engine/ui/Canvas.h"
  printf '#pragma once\n#include "engine/ui/Canvas.h"\n' > "$work/t/src/gameplay/Level.h"
  printf '#include "gameplay/Level.h"\n#include "Level.h"\n' > "$work/t/src/screens/Hud.cpp"
}

# expect STATUS PATTERN: the check's exit status and a line of its output.
expect() {
  local want=$1 pattern=$2 out status
  out=$("$check" "$work/t" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAIL: wanted status $want and \"$pattern\"; got status $status:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

make_tree
expect 0 "every include follows the layer order"

make_tree
printf '#pragma once\n#include "screens/Hud.h"\n' > "$work/t/src/gameplay/Flow.h"
printf '#pragma once\n' > "$work/t/src/screens/Hud.h"
expect 1 'src/gameplay/Flow.h:2: includes "screens/Hud.h": gameplay must not include screens'

make_tree
printf '#include "../gameplay/Level.h"\n' > "$work/t/src/foundation/Helper.cpp"
expect 1 'src/foundation/Helper.cpp:1: includes "../gameplay/Level.h": foundation must not include gameplay'

make_tree
printf '#pragma once\n#include "engine/ui/Canvas.h"\n' > "$work/t/src/engine/physics/Body.h"
expect 1 'src/engine/physics/Body.h:2: includes "engine/ui/Canvas.h": engine/physics may use only core tasks'

make_tree
mkdir -p "$work/t/src/meta"
expect 1 "src/meta: in no layer"

[ "$failures" -eq 0 ] && echo "check-layers: all cases as expected"
exit $((failures > 0))
