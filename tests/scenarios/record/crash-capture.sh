#!/bin/sh
# crash-capture.sh GAME SHIPPED_CONTENT
# An error caught at a component's boundary (the fixture level 1 raises one three seconds in) in
# a headless game leaves the session so far in the data dir, named in the log, and its replay logs the same error
# in the same frame. A game killed by a signal leaves the recording as it stood.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/preamble.sh"
game=$1 content=$2
mkdir "$dir/content" "$dir/data" "$dir/killed"
cp -R "$content/." "$dir/content"
cp -R "$here/content/." "$dir/content"

# Ten seconds of headless play at the fixed step: level 1 waits at its first panel meanwhile.
"$game" --headless --frames 600 --content-dir "$dir/content" --data-dir "$dir/data" > "$dir/run.log" 2>&1 ||
    { cat "$dir/run.log"; fail "the run failed"; }
set -- "$dir"/data/crash-*.scn
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single capture in the data dir: $*"
capture=$1
grep -q "crash capture: the session up to this error is in $capture" "$dir/run.log" || fail "the log does not name $capture"
# The error's frame: not logged before it, logged in it.
grep -q '^expect no-log "Exception in Fault (FaultTrigger).Update: the fault of the capture test"$' "$capture" || fail "no check before the frame"
tail -1 "$capture" | grep -q '^expect log "Exception in Fault (FaultTrigger).Update: the fault of the capture test"$' || fail "no check of the frame"
"$game" --content-dir "$dir/content" --scenario "$capture" > "$dir/replay.log" 2>&1 || { tail "$dir/replay.log"; fail "the replay did not log the error in its frame"; }

"$game" --headless --data-dir "$dir/killed" > "$dir/killed.log" 2>&1 &
pid=$!
sleep 2
kill -SEGV "$pid"
if wait "$pid"; then fail "the killed game exited 0"; fi
set -- "$dir"/killed/crash-*-signal.scn
[ -f "$1" ] || { cat "$dir/killed.log"; fail "no capture after the signal"; }
grep -q '^# the game died here on signal 11 in frame [0-9]*$' "$1" || fail "the signal's capture does not end with the signal"
grep -q '^start$' "$1" || fail "the signal's capture lacks its start"
grep -q "the session up to the crash is in $1" "$dir/killed.log" || fail "standard error does not name $1"
echo "captures written and replayed"
