#!/bin/sh
# The tool checks the catalogue the game scene loads: on the shipped content with the trousers
# linking back to the hat, it exits 1 naming the circle at the trousers' file.
# Usage: check-catalogue.sh CROSSROADS_TOOL SHIPPED_CONTENT
tool=$1 shipped=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cp -R "$shipped/." "$dir" || exit 1
cat >"$dir/Costumes/Down/jungleDown.json" <<'JSON'
{"record": "CostumizationSpriteMeshData", "fields": {"elementId": "jungleDown", "slot": 3,
 "linkedCostumizationElements": [{"asset": "Costumes/Hat/jungleHat"}]}}
JSON
out=$("$tool" levels check --content-dir "$dir" 2>/dev/null)
rc=$?
echo "$out"
want="$dir/Costumes/Down/jungleDown.json: field linkedCostumizationElements: the links lead back round: \"jungleHat\" -> \"jungleDown\" -> \"jungleHat\""
[ $rc -eq 1 ] || { echo "FAIL: exit status $rc, not 1"; exit 1; }
[ "$out" = "$want" ] || { echo "FAIL: expected exactly one line:"; echo "$want"; exit 1; }
