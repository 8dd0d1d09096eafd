#!/bin/sh
# Installs what is missing, builds the suite and runs every test.
# With --sanitize, builds a second tree with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
dir=build
opts="-DCMAKE_BUILD_TYPE=RelWithDebInfo"
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  opts="-DCMAKE_BUILD_TYPE=Debug -DORIFEX_SANITIZE=ON -DORIFEX_BUILD_BENCH=OFF"
  export ASAN_OPTIONS=abort_on_error=1
  export LSAN_OPTIONS=suppressions="$(pwd)/tools/lsan.supp"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" $opts
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
