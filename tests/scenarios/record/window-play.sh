#!/bin/sh
# window-play.sh GAME
# A person's session in the window, not a script: the game under Xvfb with --record, a real mouse
# (xdotool) clicking the first panel's cells and the screen, the window closed by SIGTERM as a
# desktop would. The recording, replayed headless on a fresh data dir, ends in the same state.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/preamble.sh"
game=$1
need Xvfb
need xdotool

# Xvfb picks a free display itself and writes its number once it takes connections: a number
# chosen here could belong to another test's server, and a fixed wait can be too short for a
# loaded machine.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$dir/display" > "$dir/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$dir"; }
for _ in $(seq 600); do [ -s "$dir/display" ] && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
[ -s "$dir/display" ] || { cat "$dir/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -1 "$dir/display")"

"$game" --verbose --record "$dir/rec.scn" --data-dir "$dir/played" > "$dir/game.log" 2>&1 &
game_pid=$!
window=
# The window shows with its first drawn frame, which a loaded machine can keep for many seconds.
for _ in $(seq 600); do
    window=$(xdotool search --name '^Crossroads$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { cat "$dir/game.log"; fail "no game window"; }
# The first panel comes a few seconds of game time after the level starts, and a loaded machine
# runs the game's clock slower than the wall's. Clicks across the panel's row meet a cell or the
# scene, and whatever they meet, the recording holds it; they go on, a round at a time, until
# the game reports a pick at the first panel.
for _ in $(seq 600); do grep -q 'Level 1 Started' "$dir/game.log" && break; sleep 0.1; done
sleep 4
picked=
for _ in $(seq 12); do
    for x in 150 270 390; do
        xdotool mousemove --window "$window" "$x" 800 click 1
        sleep 0.5
    done
    grep -q 'Choose 01-1' "$dir/game.log" && { picked=1; break; }
    sleep 1
done
[ -n "$picked" ] || { cat "$dir/game.log"; fail "the clicks never made a pick at the first panel"; }
sleep 2
kill -TERM "$game_pid"
wait "$game_pid" || { cat "$dir/game.log"; fail "the game did not close cleanly"; }
grep -q '^press ' "$dir/rec.scn" || { cat "$dir/rec.scn"; fail "no press recorded"; }
grep -q '^expect shown-level ' "$dir/rec.scn" || fail "no closing checks"
"$game" --scenario "$dir/rec.scn" --events "$dir/events.jsonl" > "$dir/replay.log" 2>&1 ||
    { cat "$dir/rec.scn"; tail -20 "$dir/replay.log"; fail "the replay diverged"; }
# The clicks reached the panel: the replay reports the pick they made.
grep -q 'Choose 01-1' "$dir/events.jsonl" || { cat "$dir/events.jsonl"; fail "the replay made no pick at the first panel"; }
echo "a session played in the window replays headless to the same state"
