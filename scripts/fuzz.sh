#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan) in build-fuzz/ and runs each for SECONDS
# (default 60), all at once. The seeds in fuzz/corpus/<target>/ are read, never written: what a run finds goes
# to build-fuzz/corpus/<target>/, and an input that fails to build-fuzz/found/<target>/. Prints one line per target
# with its executions and crashes, and fails if any target crashed.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:-60}"
shift || true
BUILD_DIR="${FUZZ_BUILD:-build-fuzz}"
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARCHAIN_FUZZ=ON \
  -DCARCHAIN_TESTS=OFF -DCARCHAIN_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

# The fuzzers of commands share a dictionary of their keys and of values at and past their bounds.
dict_of() {
  case "$1" in
    script_parser | web_command) echo "-dict=fuzz/commands.dict" ;;
  esac
}

for t in "${targets[@]}"; do
  mkdir -p "$BUILD_DIR/corpus/$t"
  rm -rf "$BUILD_DIR/found/$t"
  mkdir -p "$BUILD_DIR/found/$t"
  # -rss_limit_mb and -timeout turn memory growth and hangs into failures too.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$BUILD_DIR/fuzz_$t" "$BUILD_DIR/corpus/$t" "fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" \
    -timeout=10 -rss_limit_mb=2048 -max_len=200000 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/found/$t/" $(dict_of "$t") >"$BUILD_DIR/fuzz-$t.log" 2>&1 &
done
wait || true

failed=0
for t in "${targets[@]}"; do
  log="$BUILD_DIR/fuzz-$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # Crashes, sanitizer reports, leaks, hangs and memory blow-ups all count; a merely slow input does not.
  crashes=$(find "$BUILD_DIR/found/$t" -type f ! -name 'slow-unit-*' | wc -l)
  echo "fuzz $t: ${runs:-?} executions in ${SECONDS_EACH} s, $crashes crashes"
  if [ -z "$runs" ] || [ "$crashes" -gt 0 ]; then
    failed=1
    tail -n 30 "$log" >&2
  fi
done
exit "$failed"
