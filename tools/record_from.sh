#!/usr/bin/env bash
# Plays a play sequence as its CTest case does (its store/ first, then one escape-play process a
# script, all on one store folder), up to and with the script LAST when one is named, and puts the
# records it leaves into another sequence's store/, the saved game that sequence starts from:
#   tools/record_from.sh tests/play/level1_full tests/play/level1_rest 03_wall3_and_exit.play
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || [ $# -eq 3 ] ||
  { echo "usage: tools/record_from.sh FROM_SEQUENCE TO_SEQUENCE [LAST]" >&2; exit 2; }
from="$1" to="$2" last="${3:-}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target escape-play
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
if [ -d "$from/store" ]; then cp "$from"/store/* "$store/"; fi
for script in "$from"/*.play; do
  build/default/escape-play --store "$store" "$script"
  if [ "$(basename "$script")" = "$last" ]; then break; fi
done
mkdir -p "$to/store"
cp "$store"/* "$to/store/"
ls "$to/store"
