#!/bin/sh
# Screenshots of level 1's first wall and its close-ups in each of their looks.
#   tools/screens/level1_wall1.sh [OUT_DIR]   (default: build/screens/level1_wall1)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/screens/level1_wall1}
player=${PLAYER:-$root/build/default/escape-play}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "$out"
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
cp "$root"/tests/play/level1_wall1_from_record/store/* "$store"/
cd "$out"
"$player" "$root/tools/screens/level1_wall1.play"
"$player" --store "$store" "$root/tools/screens/level1_wall1_record.play"
echo "screenshots in $out"
