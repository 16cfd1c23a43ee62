#!/usr/bin/env bash
# Runs the monkey test over many seeds and prints the seeds that left the game stuck.
#   scripts/monkey.sh [SEEDS] [FIRST]      default: 1000 seeds from 1
# Environment: PELLWAY_MONKEY_FRAMES frames per seed (default 2400), PELLWAY_MONKEY_TREE the
# build tree to use (default build/sanitize, the ASan + UBSan tree test.sh makes),
# PELLWAY_MONKEY_JOBS seeds run at once (default 2). Exit status 1 when any seed failed; each
# failing seed is printed with the line that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
pellway_install_missing

seeds=${1:-1000}
first=${2:-1}
tree=${PELLWAY_MONKEY_TREE:-build/sanitize}
jobs=${PELLWAY_MONKEY_JOBS:-2}
chunk=25

if [ "$tree" = build/sanitize ] && [ ! -d build/sanitize ]; then
  cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DPELLWAY_SANITIZE=ON -DPELLWAY_BENCH=OFF > /dev/null
fi
cmake --build "$tree" -j "$(pellway_build_jobs)" --target monkey_test

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
out=$(mktemp -d "${TMPDIR:-/tmp}/pellway-monkey-XXXXXX")
trap 'rm -rf "$out"' EXIT

# Seeds go out in chunks, one test process per chunk; a crash loses only its chunk, which is then
# reported whole.
starts=()
for ((s = first; s < first + seeds; s += chunk)); do starts+=("$s"); done
printf '%s\n' "${starts[@]}" | xargs -P "$jobs" -I{} sh -c '
  start={}; n='"$chunk"'; last=$(( '"$first"' + '"$seeds"' ))
  [ $((start + n)) -gt "$last" ] && n=$((last - start))
  PELLWAY_MONKEY_FIRST_SEED=$start PELLWAY_MONKEY_SEEDS=$n '"$tree"'/tests/monkey_test --gtest_brief=1 \
    > '"$out"'/chunk-$start.txt 2>&1 || echo "$start $n" >> '"$out"'/failed-chunks.txt
' || true

failed=0
for f in "$out"/chunk-*.txt; do
  if grep -h "^monkey seed .* failed: " "$f"; then failed=1; fi
done
if [ -f "$out/failed-chunks.txt" ]; then
  while read -r start n; do
    # A chunk that failed without naming a seed was stopped by a sanitizer or a signal: its last
    # "visited" line tells the seed before the one that stopped it.
    if ! grep -q "^monkey seed .* failed: " "$out/chunk-$start.txt"; then
      echo "seeds $start..$((start + n - 1)) stopped the test (sanitizer report or signal); the end of its output:"
      tail -30 "$out/chunk-$start.txt"
    fi
    failed=1
  done < "$out/failed-chunks.txt"
fi
echo "$seeds seeds from $first run, $(cat "$out"/chunk-*.txt | grep -c '^monkey seed .* failed: ' || true) failed"
if [ "$failed" -ne 0 ]; then
  echo "replay one: PELLWAY_MONKEY_FIRST_SEED=<seed> PELLWAY_MONKEY_SEEDS=1 $tree/tests/monkey_test"
fi
exit $failed
