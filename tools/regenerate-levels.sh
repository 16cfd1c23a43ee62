#!/bin/sh
# Regenerates every shipped pack from its recorded seed, then rewrites the pack counts header and
# the level table in README.md and the difficulty record from the files.
# Usage: tools/regenerate-levels.sh BUILD_DIR
set -eu
build=${1:?usage: tools/regenerate-levels.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
gen="$build/tools/pellway-generate"
[ -x "$gen" ] || gen="$build/pellway-generate"
table="$build/tools/pellway-level-table"
[ -x "$table" ] || table="$build/pellway-level-table"

# pack seed count
while read -r pack seed count; do
  "$gen" --pack "$pack" --seed "$seed" --count "$count" --out "$root/assets/Levels/$pack"
done <<LIST
easy 101 40
medium 202 40
hard 303 40
extra 404 40
extra2 505 40
extra3 606 40
LIST

"$table" --assets "$root/assets" --counts "$root/app/scenes/LevelCounts.h" --doc "$root/README.md" --difficulty \
  --scores "$root/tests/levels/difficulty.txt"
