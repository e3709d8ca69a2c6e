#!/bin/sh
# Plays one scenario on a content folder made for the run (the shipped content with the fixtures
# laid over it) and then holds the run's journal to the scenario's NAME.journal, if there is one:
# each line an extended regular expression that must match a report, or "=N PATTERN" that exactly
# N reports must match (0 for a report that must not be there). The journal checks exist because
# the scenario grammar reads report names only, not their numbers or how often they came.
# Usage: run-scenario.sh CROSSROADS SHIPPED_CONTENT FIXTURE_CONTENT SCENARIO
game=$1 shipped=$2 fixtures=$3 scenario=$4
journal=${scenario%.scn}.journal
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cp -R "$shipped/." "$dir/content" && cp -R "$fixtures/." "$dir/content" || exit 1
# The fixtures are the whole campaign: the game scene ends at their last level.
sed -i 's/"GameLevelController", "id": 102, "fields": {"maxLevel": [0-9]*}/"GameLevelController", "id": 102, "fields": {"maxLevel": 5}/' "$dir/content/scenes/Game.json"
grep -q '"GameLevelController", "id": 102, "fields": {"maxLevel": 5}' "$dir/content/scenes/Game.json" || exit 1
"$game" --content-dir "$dir/content" --events "$dir/events.jsonl" --scenario "$scenario"
rc=$?
[ $rc -eq 0 ] && [ -f "$journal" ] || exit $rc
while IFS= read -r pattern; do
  case "$pattern" in ''|'#'*) continue ;; esac
  want=
  case "$pattern" in
    =*) want=${pattern%% *}; want=${want#=}; pattern=${pattern#* } ;;
  esac
  n=$(grep -Ec -- "$pattern" "$dir/events.jsonl")
  if [ -n "$want" ]; then
    [ "$n" -eq "$want" ] || { echo "FAIL journal: $n reports match $pattern, not $want"; rc=1; }
  elif [ "$n" -eq 0 ]; then
    echo "FAIL journal: no report matches $pattern"; rc=1
  fi
done < "$journal"
[ $rc -eq 0 ] && echo "journal: every pattern of $(basename "$journal") holds"
exit $rc
