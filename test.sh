#!/usr/bin/env bash
# Sets up, builds and runs every test headless: the format check, the normal build (warnings
# are errors), the sanitizer build, short runs of each fuzz target, the Debian package run
# from a scratch root, and the core's Windows cross-build with its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

echo "== format"
scripts/check-format.sh

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUVARUV_WERROR=ON >/dev/null
cmake --build build -j2
echo "== tests"
ctest --test-dir build --output-on-failure -j2

echo "== sanitizer build (address, undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVUVARUV_SANITIZE=address,undefined -DVUVARUV_GUI=ON \
  -DVUVARUV_BENCH=OFF -DVUVARUV_WERROR=ON >/dev/null
cmake --build build-asan -j2
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j2

echo "== fuzz smoke runs"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVUVARUV_FUZZ=ON -DVUVARUV_GUI=OFF -DVUVARUV_TESTS=OFF -DVUVARUV_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2
scripts/fuzz-smoke.sh build-fuzz 10

echo "== package: build, lintian, install into a scratch root, run the installed programs"
scripts/check-package.sh build

echo "== Windows cross-build of the core, its tests under Wine"
scripts/check-windows.sh build-windows
