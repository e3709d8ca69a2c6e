#!/bin/sh
# record-replay.sh GAME headless|window
# Plays session.scn with --record (in a window under Xvfb for `window`), replays the recording
# headless on a fresh data dir, and checks that it ends in the same state; then edits the
# recording's final coin check and expects the replay to fail there, naming the last match.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/preamble.sh"
game=$1 mode=$2

if [ "$mode" = window ]; then
    need xvfb-run
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --window --fast --scenario "$here/session.scn" \
        --data-dir "$dir/played" --record "$dir/rec.scn" > "$dir/record.log" 2>&1 || { cat "$dir/record.log"; fail "the recorded run failed"; }
else
    "$game" --scenario "$here/session.scn" --data-dir "$dir/played" --record "$dir/rec.scn" > "$dir/record.log" 2>&1 ||
        { cat "$dir/record.log"; fail "the recorded run failed"; }
fi
# What the recording holds: pointer input, the ad answers, the state at the close.
for line in '^press 0\.[0-9]* 0\.[0-9]*$' '^release ' '^ad next rewarded finish$' '^set randomSeed 1$' \
            '^# the player data was fresh$' '^expect coins 0$' '^expect worn HAT beanie$' \
            '^expect pref-int maxCompletedLevel 1$' '^expect shown-level 2$'; do
    grep -q "$line" "$dir/rec.scn" || { cat "$dir/rec.scn"; fail "the recording lacks $line"; }
done
"$game" --scenario "$dir/rec.scn" > "$dir/replay.log" 2>&1 || { tail -20 "$dir/replay.log"; fail "the replay diverged"; }

sed 's/^expect coins 0$/expect coins 70/' "$dir/rec.scn" > "$dir/edited.scn"
if "$game" --scenario "$dir/edited.scn" > "$dir/edited.log" 2>&1; then fail "an edited coin check passed"; fi
grep -q '^FAIL line [0-9]*: expect coins 70: 0 coins$' "$dir/edited.log" || { tail "$dir/edited.log"; fail "not failed at the coins"; }
grep -q '^  the last command that matched: line [0-9]*: expect shown-level 2$' "$dir/edited.log" ||
    { tail "$dir/edited.log"; fail "the last match is not named"; }
echo "the $mode recording replays to the same state"
