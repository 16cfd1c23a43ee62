#!/usr/bin/env bash
# Builds the game for the browser and writes a folder any static web server can serve.
#   scripts/web.sh [--serve [PORT]]      (default output: build/web-site; PORT 8080, on 127.0.0.1)
# Installs what is missing (emscripten, chromium, hb-subset), builds the libraries once into
# PELLWAY_WEB_CACHE (default ~/.cache/pellway-web; reused by later runs), then the game.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source scripts/setup.sh
PELLWAY_PACKAGES+=(emscripten binaryen chromium libharfbuzz-bin dpkg-dev python3 rsync optipng pngquant zopfli brotli nodejs node-terser)
pellway_install_missing

cache="${PELLWAY_WEB_CACHE:-$HOME/.cache/pellway-web}"
site="${PELLWAY_WEB_SITE:-$here/build/web-site}"
build="$here/build/web"
export NODE_PATH=/usr/share/nodejs
export PELLWAY_BUILD_JOBS="$(pellway_build_jobs)"
mkdir -p "$cache"
scripts/web/deps.sh "$cache"
prefix="$cache/prefix"
# The JSON reader is header-only; the page's build takes it from the prefix, not from /usr/include.
[ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"

data="$build/data"
scripts/web/data.sh "$cache" "$data"

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DPELLWAY_BENCH=OFF \
  -DPELLWAY_WEB_PREFIX="$prefix" \
  "-DPELLWAY_WEB_LINK_OPTIONS=-Oz;-sDYNCALLS=1;-sALLOW_MEMORY_GROWTH=1;-sINITIAL_MEMORY=64MB;-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=1;-sENVIRONMENT=web;--emit-symbol-map;-lidbfs.js;-sFORCE_FILESYSTEM=1;-sEXPORTED_RUNTIME_METHODS=['ccall','FS','IDBFS','addRunDependency','removeRunDependency','ENV','dynCall']" > /dev/null
cmake --build "$build" -j "$PELLWAY_BUILD_JOBS" --target pellway-tubes

rm -rf "$site" && mkdir -p "$site"
cp "$build/app/pellway-tubes.js" "$build/app/pellway-tubes.wasm" "$site/"
# What the link's own passes leave: a second size pass over the module (5 kB less brotli; the
# symbol map then fits only the build folder's copy, which bench/web/wasm_sizes.py reads), and the
# script's names shortened.
wasm-opt -Oz --enable-exception-handling "$site/pellway-tubes.wasm" -o "$site/pellway-tubes.wasm"
node scripts/web/minify.cjs "$site/pellway-tubes.js"
cp web/index.html web/shell.js web/sound.js web/sound-worklet.js web/manifest.webmanifest "$site/"
# The manifest's icons, drawn by the sprite tool (pellway-gen-sprites --web-icons web/icons).
cp -r web/icons "$site/"
cp "$data/Sprites/ball.png" "$site/icon.png"  # the recompressed copy
# The data in packs the page fetches in stages; their table (and the module's size, for a loading
# bar that counts every byte it waits for) goes into the page itself, saving a round trip.
python3 scripts/web/pack.py "$data" "$site" > "$build/packs.json"
python3 - "$site/index.html" "$build/packs.json" "$(stat -c %s "$site/pellway-tubes.wasm")" <<'PY'
import json, sys
page, packs, wasm = sys.argv[1], json.load(open(sys.argv[2])), int(sys.argv[3])
text = open(page, encoding='utf-8').read()
text = text.replace('/*@PELLWAY_LOAD@*/null', json.dumps({'wasm': {'url': 'pellway-tubes.wasm', 'bytes': wasm}, 'packs': packs}, separators=(',', ':')))
open(page, 'w', encoding='utf-8').write(text)
PY
# Once every file is in place: the service worker lists them all with their hashes (a new
# worker for any change, checked whole when it installs).
python3 scripts/web/offline.py web/sw.js "$site"
# Precompressed beside every file: a host sends the .br (or .gz) copy with its Content-Encoding.
find "$site" -type f ! -name '*.br' ! -name '*.gz' | while read -r f; do
  gzip -9 -n -k -f "$f"
  brotli -q 11 -k -f "$f"
done
echo "web build in $site (bytes, gzip, brotli):"
for f in $(cd "$site" && find . -type f ! -name '*.br' ! -name '*.gz' | sed 's|^\./||' | sort); do
  printf '  %-36s %9d %9d %9d\n' "$f" "$(stat -c %s "$site/$f")" "$(stat -c %s "$site/$f.gz")" "$(stat -c %s "$site/$f.br")"
done

if [ "${1:-}" = "--serve" ]; then
  exec python3 scripts/web/serve.py "$site" --port "${2:-8080}"
fi
