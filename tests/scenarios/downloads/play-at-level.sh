#!/bin/sh
# play-at-level.sh GAME TOOL CONTENT LEVEL [GAME OPTIONS...]   (--scenario FILE among them)
# Runs the game on CONTENT for a player whose stored progress is LEVEL, in a fresh data dir.
# $STORED_INTS ("KEY=N KEY=N") adds stored whole numbers.
set -eu
game=$1 tool=$2 content=$3 level=$4
shift 4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ "$level" -gt 1 ]; then
    for key in currentLevel fakeCurrentLevel maxOpenedLevel; do
        "$tool" save --data-dir "$data" set "$key" "$level" --type int >/dev/null
    done
    "$tool" save --data-dir "$data" set maxCompletedLevel $((level - 1)) --type int >/dev/null
fi
for pair in ${STORED_INTS:-}; do
    "$tool" save --data-dir "$data" set "${pair%%=*}" "${pair#*=}" --type int >/dev/null
done
"$game" --content-dir "$content" --data-dir "$data" "$@"
