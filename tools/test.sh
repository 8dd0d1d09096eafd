#!/bin/sh
# Installs what is missing, builds the suite and runs every test.
# With --sanitize, builds a second tree with AddressSanitizer and UndefinedBehaviorSanitizer.
# On a machine shared with other work: ORIFEX_JOBS sets how many compilers and tests run at
# once (every core by default), ORIFEX_NICE the priority they run at (0, normal, by default;
# 10 or 19 leaves the machine to the others first).
# ORIFEX_CI=1 (set by .ci/run) makes a compiler warning an error.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
dir=build
jobs="${ORIFEX_JOBS:-$(nproc)}"
priorite="${ORIFEX_NICE:-0}"
opts="-DCMAKE_BUILD_TYPE=RelWithDebInfo"
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  opts="-DCMAKE_BUILD_TYPE=Debug -DORIFEX_SANITIZE=ON -DORIFEX_BUILD_BENCH=OFF"
  export ASAN_OPTIONS=abort_on_error=1
  export LSAN_OPTIONS=suppressions="$(pwd)/tools/lsan.supp"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
if [ "${ORIFEX_CI:-0}" = "1" ]; then
  opts="$opts -DORIFEX_WARNINGS_AS_ERRORS=ON"
else
  opts="$opts -DORIFEX_WARNINGS_AS_ERRORS=OFF"
fi
cmake -S . -B "$dir" $opts
nice -n "$priorite" cmake --build "$dir" -j"$jobs"
nice -n "$priorite" ctest --test-dir "$dir" --output-on-failure -j"$jobs"
