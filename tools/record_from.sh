#!/usr/bin/env bash
# Plays a play sequence as its CTest case does (its store/ first, then one escape-play process a
# script, all on one store folder) and puts the records it leaves into another sequence's store/,
# the saved game that sequence starts from:
#   tools/record_from.sh tests/play/level1_walls_1_to_3 tests/play/level1_rest
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: tools/record_from.sh FROM_SEQUENCE TO_SEQUENCE" >&2; exit 2; }
from="$1" to="$2"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target escape-play
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
if [ -d "$from/store" ]; then cp "$from"/store/* "$store/"; fi
for script in "$from"/*.play; do
  build/default/escape-play --store "$store" "$script"
done
mkdir -p "$to/store"
cp "$store"/* "$to/store/"
ls "$to/store"
