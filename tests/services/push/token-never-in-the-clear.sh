#!/bin/sh
# Plays the game headless for a few seconds with a known registration token, every debug line on
# the console, then looks for the token in everything the run wrote.
# Usage: token-never-in-the-clear.sh CROSSROADS
game=$1
token=KnownToken4f9c2e71d8b3a650
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
"$game" --headless --frames 240 --data-dir "$dir/data" --set "pushRegistrationToken=$token" >"$dir/out.log" 2>&1
rc=$?
[ $rc -eq 0 ] || { cat "$dir/out.log"; echo "FAIL: the game exited $rc"; exit 1; }
grep -q "Received Registration Token" "$dir/out.log" || { cat "$dir/out.log"; echo "FAIL: no token reached the game"; exit 1; }
if grep -rl "$token" "$dir/out.log" "$dir/data"; then
  echo "FAIL: the token is in the clear in the files above"
  exit 1
fi
echo "the token is in none of $(wc -l <"$dir/out.log") log lines and $(find "$dir/data" -type f | wc -l) data files"
