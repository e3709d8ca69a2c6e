#!/bin/sh
# Every level source rebuilds to the very bytes of its committed level file, and what the tool
# writes passes the checker. Usage: check-rebuild.sh TOOL CONTENT_DIR [BASE_DIR]
# (BASE_DIR: the content CONTENT_DIR's levels are read over, as downloaded levels are)
tool=$1
content=$2
base=${3:-}
d=$(mktemp -d) && trap 'rm -rf "$d"' EXIT
status=0
for src in "$content"/LevelSources/*.json; do
  name=$(basename "$src")
  if ! "$tool" levels build "$src" "$d/$name"; then
    echo "$src: does not build"
    status=1
    continue
  fi
  if ! cmp -s "$d/$name" "$content/Levels/$name"; then
    echo "$content/Levels/$name: not what $src builds (run: crossroads-tool levels build $src $content/Levels/$name)"
    diff "$content/Levels/$name" "$d/$name" | head -20
    status=1
  fi
done
if [ -n "$base" ]; then
  "$tool" levels --content-dir "$base" --content-dir "$content" check "$d"/*.json || status=1
else
  "$tool" levels check "$d"/*.json || status=1
fi
exit $status
