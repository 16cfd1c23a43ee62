#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Extra arguments go to the game,
# e.g. ./scripts/run.sh --lang German
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
pellway_install_missing

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target pellway-tubes -j "$(pellway_build_jobs)"

game="$build/app/pellway-tubes"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; starting the game on a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$game" "$@"
fi
exec "$game" "$@"
