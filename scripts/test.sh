#!/usr/bin/env bash
# Installs what is missing, builds the README's Release tree with GCC (the tree run.sh starts and
# the Debian package is made from) and runs the whole suite through CTest, then builds a second tree
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer and runs the suite again, then runs the
# thread tests under ThreadSanitizer and gives each fuzz target a short run. Warnings are errors
# with both compilers. Any failure or sanitizer report fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
pellway_install_missing

jobs=$(pellway_build_jobs)

# A CI box may have little disk: there (or wherever under 15 GB is free) each instrumented tree
# goes once its last stage is done, as the trees side by side take gigabytes. The Release tree
# stays: the browser stage builds its native solver tool there. Otherwise a developer keeps every
# tree for the next build.
prune_tree() {
  local free_kb
  free_kb=$(df -k --output=avail . | tail -1 | tr -d ' ')
  [ -n "${CI:-}" ] || [ "$free_kb" -lt 15000000 ] || return 0
  rm -rf "$1"
  echo "($1 removed to keep disk free; $(df -h --output=avail . | tail -1 | tr -d ' ') left)"
}
test_jobs=${PELLWAY_TEST_JOBS:-2}

# Each stage's header says how long the run has taken so far, so a slow stage on a small CI box
# shows in its log.
elapsed() { printf '%dm%02ds' $((SECONDS / 60)) $((SECONDS % 60)); }
stage() { echo "== $1 == (at $(elapsed))"; }

# Headless runs need no display and no sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

stage "Formatting (.clang-format)"
# The C++ files keep the house format, so a change shows only what it changes. Files that carry
# the page's JavaScript inline are left as written: the formatter would read their scripts as C++.
if git rev-parse --git-dir > /dev/null 2>&1; then
  git ls-files '*.cpp' '*.h' | xargs grep -L 'EM_JS\|EM_ASM' | xargs clang-format --dry-run -Werror
fi

stage "Release tree (GCC), as the README builds it"
# The same folder and build type as run.sh and the README's install and package steps, so a build a
# user is told to run is the one tested, and run.sh finds it built.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$test_jobs"

stage "Sanitizer tree (clang, ASan + UBSan)"
# Built with clang, so the code is held to both compilers' warnings without a tree more to build.
# -O1 keeps the instrumented suite fast enough for a two-core CI box; line tables alone give
# sanitizer reports their file and line at a fraction of full debug information's disk (the fuzz
# stage's own tree is small: it builds only what the fuzz targets read with). Benchmarks are left out.
# Here each test program runs once as a whole, every case in one process: a case that depends on
# what another left behind fails here, and an instrumented process starts once per program, not
# once per case. The Release tree above keeps every case in a process of its own.
CC=clang CXX=clang++ cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only -O1" \
  -DPELLWAY_SANITIZE=ON -DPELLWAY_BENCH=OFF -DPELLWAY_TEST_WHOLE_BINARIES=ON
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir build/sanitize --output-on-failure -j "$test_jobs"
prune_tree build/sanitize

stage "ThreadSanitizer over the thread tests (event listeners, ad SDK, the start-up ad timer, the catalogue read ahead, the solver's jobs, images decoded ahead, the audio device, the preferences' writer) and the game window"
# Only the test programs with threads and the game are built. -fno-inline keeps the standard library's
# atomic<shared_ptr> in frames of its own, which is what the one suppression names.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1 -fno-inline" \
  -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DPELLWAY_TSAN=ON -DPELLWAY_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target engine_test platform_common_test ad_mediation_test motion_test stepped_search_test \
  platform_backend_test prefs_store_test pellway-tubes
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" build/tsan/tests/engine_test --gtest_filter='EventTest.*'
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" build/tsan/tests/platform_common_test \
  --gtest_filter='LocalAdSdk.*'
# The ad timer's flag, set by the SDK's ready notification on the SDK's thread, read by frames.
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" build/tsan/tests/ad_mediation_test \
  --gtest_filter='TimerTest.*'
# The tile catalogue read on a thread while the window opens, and handed to the start-up scene.
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" build/tsan/tests/motion_test \
  --gtest_filter='TileCatalogueAhead.*'
# The solver's background jobs: a search or a making on its thread, its stop, its hand-over.
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" build/tsan/tests/stepped_search_test \
  --gtest_filter='Roads/BackgroundJob.*/Threaded'
# Images decoded on the renderer's worker and taken by the frame that first shows them; the audio
# device's thread held asleep and let go by its keeper while the game plays and stops sounds.
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  build/tsan/tests/platform_backend_test --gtest_filter='DecodeAheadTest.*:Mixer.Device*'
# Saves written on the preferences' own thread while the game's thread hands more over and reads.
TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" build/tsan/tests/prefs_store_test \
  --gtest_filter='PrefsWriterTest.*:PrefsFolder.WithAWriter*'
# The game itself in a real window (Xvfb), with an audio device (SDL's dummy driver plays in real
# time): tests/window/journey.txt plays the privacy question, a win, a next-slide hint, a daily
# making and an editor proof. A failed step ends the run with 2; the report and the saved level
# show that each step happened.
journey=$(mktemp -d "${TMPDIR:-/tmp}/pellway-journey-XXXXXX")
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/scripts/tsan.supp" \
  xvfb-run -a -s "-screen 0 1280x1024x24" build/tsan/app/pellway-tubes --user-dir "$journey/user" \
  --input tests/window/journey.txt --report "$journey/report.json"
for want in '"gdprconsent": 1' '"easyCompleted1": 1' '"HintsCount": 2' '"SelectedDifficulty": "daily"' '"scene": "editor"'; do
  grep -qF "$want" "$journey/report.json" || { echo "the window journey missed $want" >&2; exit 1; }
done
grep -qF '"optimumMoves": 1' "$journey/user/Level_easy_1.json" || { echo "the window journey saved no proved level" >&2; exit 1; }
# The window writes its saves on a thread of their own: the quit waits for them.
grep -qF '"easyCompleted1": 1' "$journey/user/prefs.json" || { echo "the window journey's win is not on disk" >&2; exit 1; }
rm -rf "$journey"
prune_tree build/tsan

stage "Fuzz targets (libFuzzer, ASan + UBSan), a short run each"
# A fresh work folder each time, so a run's result depends only on the tree's seeds.
fuzz_work=$(mktemp -d "${TMPDIR:-/tmp}/pellway-fuzz-XXXXXX")
trap 'rm -rf "$fuzz_work"' EXIT
PELLWAY_FUZZ_WORK="$fuzz_work" scripts/fuzz.sh "${PELLWAY_FUZZ_SECONDS:-15}"
prune_tree build/fuzz

stage "Browser build, played in headless Chromium as a touch phone"
# The libraries are built once into a cache folder outside the tree; a cold machine spends a few
# minutes on them. The script itself says when no browser could be installed.
scripts/web-test.sh

echo "All tests passed in both trees, under ThreadSanitizer, every fuzz target held, and the browser build played ($(elapsed) in all)."
