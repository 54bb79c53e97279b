#!/usr/bin/env bash
# Builds the Debian package vuvaruv_VERSION_ARCH.deb in the build folder (default build/)
# and prints its path on the last line. Install it with
#   sudo apt install ./build/vuvaruv_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

scripts/setup.sh >&2
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$build" -j2 --target installable >&2

# cpack names the file from the package's control fields; take the name from its report.
log="$(cd "$build" && cpack -G DEB 2>&1)" || { echo "$log" >&2; exit 1; }
echo "$log" >&2
deb="$(echo "$log" | sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' | tail -n 1)"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "package.sh: cpack made no .deb" >&2
  exit 1
fi
echo "$deb"
