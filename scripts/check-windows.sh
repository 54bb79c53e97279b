#!/usr/bin/env bash
# Cross-builds the core (no Qt) and vuvaruv-cli's file commands for 64-bit Windows with
# MinGW-w64, and runs the core's tests under Wine.
#
#   scripts/check-windows.sh [BUILD_DIR]     (default: build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-windows}"

scripts/setup.sh

# Wine keeps its own Windows folder inside the build folder, with no menu entries in the
# user's desktop and no offer to install .NET or a browser engine.
mkdir -p "$build"
export WINEPREFIX
WINEPREFIX="$(cd "$build" && pwd)/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)"
# One server for the whole run saves starting one per test program. Its background services
# start with the first program and stay: started here, they hold no pipe of the build's, or
# the build, which reads the test programs' output to the end, would wait for them forever.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wine" wineboot --init </dev/null >"$build/wineboot.log" 2>&1 || {
  cat "$build/wineboot.log"
  exit 1
}

# -O2: GCC 12 at -O3 warns falsely about overlapping copies inside std::string.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DVUVARUV_GUI=OFF -DVUVARUV_BENCH=OFF \
  -DVUVARUV_TEST_DIRS="model;shell;files;image;link;exchange;cli" >/dev/null
cmake --build "$build" -j2
# Tests of POSIX matters (numbered ports as links to device nodes, writes through symbolic
# links, a device file's owner and mode) skip themselves there.
ctest --test-dir "$build" --output-on-failure -j2
