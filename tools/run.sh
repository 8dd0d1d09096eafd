#!/bin/sh
# Installs what is missing, builds the five programs and their data (not the tests), and
# starts orifex.
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
echo "Configuring the build in build/ ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "Building the five programs and their data (the first run takes 15 to 20 minutes on 8 cores in all, most of it this build) ..."
cmake --build build --target orifex_programmes -j"$(nproc)"
echo "Starting orifex (build/bin/orifex) ..."
exec build/bin/orifex
