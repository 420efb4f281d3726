#!/usr/bin/env bash
# Regenerates the reference output of the four analysis views for every page here and for
# data/sample.htm, from a built tagloom: review the differences before committing them.
#   tests/data/analysis/regen.sh [path/to/tagloom]
# A reference holds "count: N" (the number of matches of the run) and then exactly what
# `tagloom --analyze VIEW PAGE` prints.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
tagloom="${1:-$root/build/tagloom}"

pages=("$here"/*.htm "$root/data/sample.htm")
for page in "${pages[@]}"; do
  name="$(basename "$page" .htm)"
  for view in text table links tags; do
    report="$(mktemp)"
    body="$(mktemp)"
    "$tagloom" --analyze "$view" "$page" >"$body" 2>"$report"
    count="$(sed -n 's/^\([0-9][0-9]*\) .*/\1/p' "$report")"
    { echo "count: $count"; cat "$body"; } >"$here/$name.$view.ref"
    rm -f "$report" "$body"
  done
done
echo "regenerated references for ${#pages[@]} pages"
