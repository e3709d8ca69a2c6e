#!/bin/sh
# play-fixture-level.sh GAME TOOL CONTENT SOURCE [GAME OPTIONS...]
# Runs the game, in a fresh data dir, on a copy of CONTENT whose level 1 is built from the level
# source SOURCE.
set -eu
game=$1 tool=$2 content=$3 source=$4
shift 4
dir=$(mktemp -d) data=$(mktemp -d)
trap 'rm -rf "$dir" "$data"' EXIT
cp -R "$content/." "$dir"
"$tool" levels build "$source" "$dir/Levels/Level1.json" >/dev/null
"$game" --content-dir "$dir" --data-dir "$data" "$@"
