#!/bin/sh
# Checks one hostile level on a content folder made for the run (the shipped content with the
# hostile levels laid over it, so that their asset references resolve): the checker must refuse
# it with exit status 1 and exactly one line, the file's path followed by NAME.expect.
# Usage: check-hostile.sh CROSSROADS_TOOL SHIPPED_CONTENT HOSTILE_CONTENT NAME
tool=$1 shipped=$2 hostile=$3 name=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cp -R "$shipped/." "$dir" && cp -R "$hostile/Levels/." "$dir/Levels" || exit 1
out=$("$tool" levels check --content-dir "$dir" "$dir/Levels/$name.json" 2>/dev/null)
rc=$?
echo "$out"
want="$dir/Levels/$name.json: $(cat "$hostile/Levels/$name.expect")"
[ $rc -eq 1 ] || { echo "FAIL: exit status $rc, not 1"; exit 1; }
[ "$out" = "$want" ] || { echo "FAIL: expected exactly one line:"; echo "$want"; exit 1; }
