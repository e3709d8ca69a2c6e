#!/bin/sh
# Content folders given to the checker with --content-dir are laid over each other in their order:
# with a folder holding only trousers that link back to the hat laid over the shipped content, the
# check names that circle at the laid-over file; with the shipped content laid over that folder
# instead, the shipped trousers win and the check passes.
# Usage: check-overlay.sh CROSSROADS_TOOL SHIPPED_CONTENT
tool=$1 shipped=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/Costumes/Down" || exit 1
cat >"$dir/Costumes/Down/jungleDown.json" <<'JSON'
{"record": "CostumizationSpriteMeshData", "fields": {"elementId": "jungleDown", "slot": 3,
 "linkedCostumizationElements": [{"asset": "Costumes/Hat/jungleHat"}]}}
JSON
out=$("$tool" levels --content-dir "$shipped" --content-dir "$dir" check 2>/dev/null)
rc=$?
echo "$out"
want="$dir/Costumes/Down/jungleDown.json: field linkedCostumizationElements: the links lead back round: \"jungleHat\" -> \"jungleDown\" -> \"jungleHat\""
[ $rc -eq 1 ] || { echo "FAIL: laid over the shipped content, exit status $rc, not 1"; exit 1; }
[ "$out" = "$want" ] || { echo "FAIL: expected exactly one line:"; echo "$want"; exit 1; }
out=$("$tool" levels --content-dir "$dir" --content-dir "$shipped" check 2>&1)
rc=$?
[ $rc -eq 0 ] || { echo "$out"; echo "FAIL: under the shipped content, exit status $rc, not 0"; exit 1; }
