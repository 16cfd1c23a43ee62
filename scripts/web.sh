#!/usr/bin/env bash
# Builds the game for the browser and writes a folder any static web server can serve.
#   scripts/web.sh [--serve [PORT]]      (default output: build/web-site; PORT 8080, on 127.0.0.1)
# Installs what is missing (emscripten, chromium, hb-subset), builds the libraries once into
# PELLWAY_WEB_CACHE (default ~/.cache/pellway-web; reused by later runs), then the game.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
source scripts/setup.sh
PELLWAY_PACKAGES+=(emscripten chromium libharfbuzz-bin dpkg-dev python3 rsync optipng icu-devtools nodejs)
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
  "-DPELLWAY_WEB_LINK_OPTIONS=-Oz;-sDYNCALLS=1;-sALLOW_MEMORY_GROWTH=1;-sINITIAL_MEMORY=64MB;-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=1;-sENVIRONMENT=web;-lidbfs.js;-sFORCE_FILESYSTEM=1;-sEXPORTED_RUNTIME_METHODS=['ccall','FS','IDBFS','addRunDependency','removeRunDependency','ENV','dynCall'];--preload-file;$data@/assets" > /dev/null
# The data package is made at link time, and the build does not see the data folder change.
rm -f "$build/app/pellway-tubes.js"
cmake --build "$build" -j "$PELLWAY_BUILD_JOBS" --target pellway-tubes

rm -rf "$site" && mkdir -p "$site"
cp "$build/app/pellway-tubes.js" "$build/app/pellway-tubes.wasm" "$build/app/pellway-tubes.data" "$site/"
cp web/index.html web/manifest.webmanifest web/sw.js "$site/"
cp "$data/Sprites/ball.png" "$site/icon.png"  # the recompressed copy
# The service worker's cache is named after what it holds, so a new build replaces the old one.
version=$(cat "$site"/pellway-tubes.* "$site/index.html" | sha256sum | cut -c1-12)
sed -i "s/@VERSION@/$version/" "$site/sw.js"
echo "web build in $site:"
for f in index.html pellway-tubes.js pellway-tubes.wasm pellway-tubes.data; do
  printf '  %-20s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$site/$f")" "$(gzip -9c "$site/$f" | wc -c)"
done
total=0
for f in "$site"/*; do total=$((total + $(gzip -9c "$f" | wc -c))); done
printf '  first load (every file, each gzipped): %d bytes\n' "$total"

if [ "${1:-}" = "--serve" ]; then
  port="${2:-8080}"
  echo "serving on http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
