#!/usr/bin/env bash
# Takes the README's screenshots again: one headless session per screen shape, each from a fresh
# settings folder (so the run's score is a new record), seeded and scripted by its replay.
# SKANDOR_BUILD_DIR=<dir> uses another release build (default build/release, built when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${SKANDOR_BUILD_DIR:-build/release}
[ -f "$build/build.ninja" ] || cmake --preset release -B "$build"
cmake --build "$build" --target skandor assets

shoot() { # replay name, frame size, platform
  local data
  data=$(mktemp -d)
  "$build/skandor" --headless --seed 1 --frames 761 --frame-size "$2" --platform "$3" --data-dir "$data" \
    --replay "docs/screenshots/$1.replay" \
    --screenshot "30:docs/screenshots/$1-title.png" --screenshot "60:docs/screenshots/$1-help.png" \
    --screenshot "235:docs/screenshots/$1-run.png" --screenshot "250:docs/screenshots/$1-pause.png" \
    --screenshot "760:docs/screenshots/$1-result.png" --summary "$data/summary.json"
  # A session that went astray (the art or the rules changed) must not leave misleading pictures.
  grep -q '"scene": *"result"' "$data/summary.json" || { echo "$1: the session did not reach the result" >&2; exit 1; }
  rm -rf "$data"
}
shoot phone 640x960 android
shoot tall 640x1136 android
shoot tablet 768x1024 ipad
