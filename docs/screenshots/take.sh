#!/usr/bin/env bash
# Takes the README's screenshots again: one headless session per screen shape (a <shape>.replay here),
# each from a fresh settings folder (so the run's score is a new record), seeded and scripted by its
# replay. Review the pictures before committing them: a render test compares them with what the game
# draws and fails when they drift.
#
#   docs/screenshots/take.sh                   every shape, into docs/screenshots
#   docs/screenshots/take.sh OUT [SHAPE...]    into the folder OUT, only the shapes named
#
# SKANDOR_EXECUTABLE=<skandor> takes them with that executable; otherwise SKANDOR_BUILD_DIR=<dir> names
# a release build (default build/release, built when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs/screenshots}
shift || true
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(phone tall tablet)

mkdir -p "$out"
game=${SKANDOR_EXECUTABLE:-}
if [ -z "$game" ]; then
  build=${SKANDOR_BUILD_DIR:-build/release}
  [ -f "$build/build.ninja" ] || cmake --preset release -B "$build"
  cmake --build "$build" --target skandor assets
  game=$build/skandor
fi

shoot() { # shape, frame size, platform
  local data
  data=$(mktemp -d)
  "$game" --headless --seed 1 --frames 761 --frame-size "$2" --platform "$3" --data-dir "$data" \
    --replay "docs/screenshots/$1.replay" \
    --screenshot "30:$out/$1-title.png" --screenshot "60:$out/$1-help.png" \
    --screenshot "235:$out/$1-run.png" --screenshot "250:$out/$1-pause.png" \
    --screenshot "760:$out/$1-result.png" --summary "$data/summary.json"
  # A session that went astray (the art or the rules changed) must not leave misleading pictures.
  grep -q '"scene": *"result"' "$data/summary.json" || { echo "$1: the session did not reach the result" >&2; exit 1; }
  rm -rf "$data"
}
for shape in "${shapes[@]}"; do
  case $shape in
    phone) shoot phone 640x960 android ;;
    tall) shoot tall 640x1136 android ;;
    tablet) shoot tablet 768x1024 ipad ;;
    *) echo "take.sh: no shape '$shape' (phone, tall, tablet)" >&2; exit 2 ;;
  esac
done
