#!/usr/bin/env bash
# Makes the README's screenshots anew: runs the walk-through (tests/play/walkthrough/) through
# the headless player and copies three of its shots to docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target escape-play
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/store" "$work/shots"
cp tests/play/walkthrough/store/* "$work/store/"
for script in tests/play/walkthrough/*.play; do
  build/default/escape-play --store "$work/store" --shots "$work/shots" "$script"
done
mkdir -p docs/screenshots
for shot in title wall closeup; do
  cp "$work/shots/$shot.png" docs/screenshots/
done
echo "docs/screenshots/: title.png wall.png closeup.png"
