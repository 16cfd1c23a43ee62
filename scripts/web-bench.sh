#!/usr/bin/env bash
# The page's first-load benchmark (bench/web/load_bench.cjs): builds the page (scripts/web.sh),
# then loads it cold in headless Chromium over a Slow 4G link at its own server with the CPU four
# times slower, and plays easy 1 to time its ball run. Extra arguments go to the benchmark
# (--rate BYTES-PER-SECOND, --rtt MS, --cpu N).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
scripts/web.sh
cache="${PELLWAY_WEB_CACHE:-$HOME/.cache/pellway-web}"
if [ ! -d "$cache/node/node_modules/puppeteer-core" ]; then
  mkdir -p "$cache/node"
  (cd "$cache/node" && npm install --no-audit --no-fund puppeteer-core@24)
fi
native=build/release
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
source scripts/setup.sh
cmake --build "$native" --target pellway-solve -j "$(pellway_build_jobs)" > /dev/null
moves=$("$native/tools/pellway-solve" assets/Levels/easy/Level_easy_1.json | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["moves"]))')
NODE_PATH="$cache/node/node_modules" node bench/web/load_bench.cjs build/web-site "$moves" "$@"
