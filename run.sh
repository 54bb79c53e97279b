#!/usr/bin/env bash
# Sets up, builds and starts Vuvaruv.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2

if [ -x build/bin/vuvaruv ]; then
  exec scripts/start-gui.sh "$@"
fi

# A build without Qt (VUVARUV_GUI=OFF) has no window: make a new document and show it with
# the command-line tool instead.
out="${1:-new.dat}"
build/bin/vuvaruv-cli new "$out"
build/bin/vuvaruv-cli show "$out"
