#!/bin/sh
# Screenshots of level 1's third wall and its close-ups in each of their looks, played from a
# saved game at the end of walls 1 and 2.
#   tools/screens/level1_wall3.sh [OUT_DIR]   (default: build/screens/level1_wall3)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/screens/level1_wall3}
player=${PLAYER:-$root/build/default/escape-play}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "$out"
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
cp "$root"/tests/play/level1_wall3/store/* "$store"/
cd "$out"
"$player" --store "$store" "$root/tools/screens/level1_wall3.play"
echo "screenshots in $out"
