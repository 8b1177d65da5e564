#!/usr/bin/env bash
# Takes the screenshots of tests/screens/*.play with the given headless player into OUT_DIR,
# one subfolder a script. A script starts from saved games when it says where they are:
#   # store: tests/play/level2_wall7/store    (a folder, relative to the repository)
# or from a folder NAME.store beside it. A line
#   # first: tests/play/level1_wall7/1_wall.play
# runs that script on the same store before it (it must pass), to stand where it ends.
#   tools/take_screens.sh PLAYER SCREENS_DIR OUT_DIR
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
player=$(realpath "$1")
screens=$(realpath "$2")
out=$3
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "$out"

# The value of the header line "# KEY: VALUE" of a script, empty when it has none.
header() { sed -n "s/^# $2: *//p" "$1" | head -n 1; }

run() { # DIR SCRIPT [PLAYER OPTIONS]
    local dir=$1 script=$2
    shift 2
    if ! (cd "$dir" && "$player" --store store "$@" "$script" >>log.txt 2>&1); then
        echo "take_screens: $(basename "$script") failed:" >&2
        cat "$dir/log.txt" >&2
        exit 1
    fi
}

for script in "$screens"/*.play; do
    name=$(basename "$script" .play)
    dir="$out/$name"
    rm -rf "$dir"
    mkdir -p "$dir/store"
    store=$(header "$script" store)
    if [ -n "$store" ]; then
        cp "$repo/$store"/* "$dir/store/"
    elif [ -d "$screens/$name.store" ]; then
        cp "$screens/$name.store"/* "$dir/store/"
    fi
    first=$(header "$script" first)
    if [ -n "$first" ]; then
        run "$dir" "$repo/$first" --shots "$dir/first"
        rm -rf "$dir/first"
    fi
    run "$dir" "$script"
    rm -rf "$dir/store"
done
