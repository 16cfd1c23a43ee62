#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh), checks the headers its server sends
# (tests/web/serve_test.cjs), then plays it in headless Chromium as a
# 360x640 touch phone (tests/web/browser_test.cjs): privacy answer, menu to easy 1 by taps, a win
# by touch drags, a reload that keeps the stars and the unlock and comes back to the level; then two
# tabs saving at once and the browser killed right after a win (tests/web/progress_test.cjs). Screenshots go to
# build/web-shots/; the measured first-frame time and frame rates are printed last. Then the
# phone test (tests/web/phone_test.cjs): the browser's back as the back key, a reload back to the
# level, and deploys that reach the page whole within one restart. Last the sound test
# (tests/web/sound_test.cjs): the audio worklet and, with it taken away, SDL's device.
# Skipped with a message (status 0) only where no browser can be installed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
scripts/web.sh
cache="${PELLWAY_WEB_CACHE:-$HOME/.cache/pellway-web}"
chromium="${PELLWAY_CHROMIUM:-/usr/bin/chromium}"
if [ ! -x "$chromium" ]; then
  echo "browser test skipped: no Chromium at $chromium and none could be installed"
  exit 0
fi
# The test's driver comes from the npm registry, kept in the cache folder like the libraries.
if [ ! -d "$cache/node/node_modules/puppeteer-core" ]; then
  mkdir -p "$cache/node"
  (cd "$cache/node" && npm install --no-audit --no-fund puppeteer-core@24)
fi
# The level's answer comes from the desktop build's solver, so the test plays whatever the
# shipped level asks.
native=build/release
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
source scripts/setup.sh
cmake --build "$native" --target pellway-solve -j "$(pellway_build_jobs)" > /dev/null
moves=$("$native/tools/pellway-solve" assets/Levels/easy/Level_easy_1.json | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["moves"]))')
# The page's own server answers with the caching and encodings a host must give.
NODE_PATH="$cache/node/node_modules" node tests/web/serve_test.cjs build/web-site
PELLWAY_CHROMIUM="$chromium" NODE_PATH="$cache/node/node_modules" \
  node tests/web/browser_test.cjs build/web-site build/web-shots "$moves"
# Two tabs saving at once, and the browser killed right after a win.
moves2=$("$native/tools/pellway-solve" assets/Levels/easy/Level_easy_2.json | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["moves"]))')
PELLWAY_CHROMIUM="$chromium" NODE_PATH="$cache/node/node_modules" \
  node tests/web/progress_test.cjs build/web-site "$moves" "$moves2"
# A friend's link opens straight into its level.
code=$("$native/tools/pellway-solve" assets/Levels/medium/Level_medium_3.json | python3 -c 'import json,sys; print(json.load(sys.stdin)["code"])')
PELLWAY_CHROMIUM="$chromium" NODE_PATH="$cache/node/node_modules" \
  node tests/web/level_link_test.cjs build/web-site build/web-shots "$code"
# The page as an installed phone game: back, reload, deploys of a second and third build.
PELLWAY_CHROMIUM="$chromium" NODE_PATH="$cache/node/node_modules" \
  node tests/web/phone_test.cjs build/web-site build/web-shots "$moves"
# Sound through the audio worklet, and through SDL's device where there is none.
PELLWAY_CHROMIUM="$chromium" NODE_PATH="$cache/node/node_modules" \
  node tests/web/sound_test.cjs build/web-site
