#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, ASan + UBSan) and runs each for as long as asked.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 15 seconds each, every target
# Environment: PELLWAY_FUZZ_JOBS parallel fuzzing processes per target (default 1),
#              PELLWAY_FUZZ_WORK folder for the growing corpora (default build/fuzz-work).
# New inputs go to the work folder, never into the tree; the tree's seeds and saved crash cases
# are read only. A crash stops the script with status 1 and leaves crash-* files in the work
# folder: copy the file into fuzz/regressions/<target>/ once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
pellway_install_missing

seconds=${1:-15}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(level_file tile_catalogue language_file preferences input_script level_code)
fi
jobs=${PELLWAY_FUZZ_JOBS:-1}
work=${PELLWAY_FUZZ_WORK:-$PWD/build/fuzz-work}
mkdir -p "$work"
work=$(cd "$work" && pwd)
root=$PWD

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DPELLWAY_FUZZ=ON -DBUILD_TESTING=OFF -DPELLWAY_BENCH=OFF > /dev/null
cmake --build build/fuzz -j "$(pellway_build_jobs)" --target pellway_fuzzers

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  seeds=("$root/fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && seeds+=("$root/fuzz/regressions/$t")
  # Parallel jobs write fuzz-<n>.log files into the current folder: the work folder, not the tree.
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  echo "== fuzz_$t for ${seconds}s =="
  # -rss_limit_mb and -timeout turn a runaway input into a reported failure instead of a stall.
  if ! (cd "$work/$t" && "$root/build/fuzz/fuzz/fuzz_$t" "$work/$t/corpus" "${seeds[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=70000 -print_final_stats=1 \
      -artifact_prefix="$work/$t/artifacts/" "${dict[@]}" "${parallel[@]}" > "$work/$t/log.txt" 2>&1); then
    echo "fuzz_$t FAILED; the input is in $work/$t/artifacts/, the log in $work/$t/log.txt"
    tail -40 "$work/$t/log.txt"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$t/log.txt" | tr '\n' ' ' || true
    echo
  fi
done
exit $status
