#!/usr/bin/env bash
# run_isolated.sh gives a test folders of its own and fails a test that writes into the player's.
set -uo pipefail
runner=$(dirname "$0")/run_isolated.sh
player=$(mktemp -d)
trap 'rm -rf "$player"' EXIT
mkdir -p "$player/.local/share/skandor"
fail() { echo "FAILED: $*"; exit 1; }

# A test that keeps to its own folders passes, and its folders go with it.
seen=$(HOME=$player XDG_DATA_HOME= "$runner" sh -c 'touch "$HOME/x" "$XDG_DATA_HOME/x" "$TMPDIR/x"; echo "$HOME"') ||
  fail "a test that kept to its own folders failed"
[[ $seen != "$player" && ! -e $seen ]] || fail "the test ran in the player's HOME or its folder stayed: $seen"

# One that writes into the player's game folder fails, names the file and keeps its folders.
output=$(HOME=$player XDG_DATA_HOME= "$runner" touch "$player/.local/share/skandor/settings.xml" 2>&1) &&
  fail "a test that wrote into the player's folder passed"
[[ $output == *"$player/.local/share/skandor/settings.xml"* ]] || fail "the message names no file: $output"
kept=$(sed -n 's/.* are kept in //p' <<<"$output")
[[ -d $kept ]] || fail "the failed test's folders were not kept: $output"
rm -rf "$kept"
echo "run_isolated.sh keeps tests out of the player's folders"
