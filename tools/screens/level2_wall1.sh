#!/bin/sh
# Screenshots of level 2's first wall and its close-ups in each of their looks.
#   tools/screens/level2_wall1.sh [OUT_DIR]   (default: build/screens/level2_wall1)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/screens/level2_wall1}
player=${PLAYER:-$root/build/default/escape-play}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "$out"
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
cp "$root"/tests/play/level2_wall1_continue/store/* "$store"/
cd "$out"
"$player" "$root/tools/screens/level2_wall1.play"
# The locker's two uses and the pipe box, from the saved game that holds their items.
for script in "$root"/tests/play/level2_wall1_continue/*.play; do
    "$player" --store "$store" "$script" >/dev/null
done
"$player" --store "$store" "$root/tools/screens/level2_wall1_record.play"
echo "screenshots in $out"
