#!/usr/bin/env bash
# Builds the given commit outside the repository, takes the screenshots of this tree's
# tests/screens/*.play with its player and with this tree's, and compares them pixel for pixel.
#   tools/compare_screens.sh BASE_REV
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?usage: tools/compare_screens.sh BASE_REV}
repo=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

git archive --format=tar "$rev" | tar -x -C "$work" --one-top-level=base
cmake -S "$work/base" -B "$work/base-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/base-build" --target escape-play -j6 >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default --target escape-play -j6 >/dev/null

# The base player reads its own assets; the scripts are this tree's.
tools/take_screens.sh "$work/base-build/escape-play" tests/screens "$work/before"
tools/take_screens.sh build/default/escape-play tests/screens "$work/after"
python3 tools/pngdiff.py "$work/before" "$work/after"
