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

# Until the window exists: make a new document and show it with the command-line tool.
out="${1:-new.dat}"
build/bin/vuvaruv-cli new "$out"
build/bin/vuvaruv-cli show "$out"
