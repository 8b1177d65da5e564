#!/usr/bin/env bash
# Takes the screenshots of tests/screens/*.play with the given headless player into OUT_DIR,
# one subfolder a script. A folder NAME.store beside a script holds saved games to start from.
#   tools/take_screens.sh PLAYER SCREENS_DIR OUT_DIR
set -euo pipefail
player=$(realpath "$1")
screens=$(realpath "$2")
out=$3
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "$out"
for script in "$screens"/*.play; do
    name=$(basename "$script" .play)
    dir="$out/$name"
    rm -rf "$dir"
    mkdir -p "$dir/store"
    if [ -d "$screens/$name.store" ]; then cp "$screens/$name.store"/* "$dir/store/"; fi
    if ! (cd "$dir" && "$player" --store store "$script" >log.txt 2>&1); then
        echo "take_screens: $name.play failed:" >&2
        cat "$dir/log.txt" >&2
        exit 1
    fi
    rm -rf "$dir/store"
done
