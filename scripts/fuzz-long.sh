#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, one after the other, on its seed corpus plus what
# earlier long runs found. Usage: scripts/fuzz-long.sh SECONDS [BUILD]
#   BUILD (default build-fuzz) is configured and built first when it holds no targets.
# The grown corpus of each target is kept in BUILD/fuzz-corpus/<target>; a failing input is
# written to BUILD/fuzz-artifacts/. Prints each target's speed in inputs a second.
set -euo pipefail
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [BUILD]" >&2
  exit 2
fi
seconds="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${2:-$root/build-fuzz}"

shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVUVARUV_FUZZ=ON -DVUVARUV_GUI=OFF -DVUVARUV_TESTS=OFF -DVUVARUV_BENCH=OFF >/dev/null
  cmake --build "$build" -j2
  targets=("$build"/fuzz/fuzz_*)
fi

mkdir -p "$build/fuzz-artifacts"
passed=0; failed=0
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name="$(basename "$t")"
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  log="$(mktemp)"
  echo "-- $name (${seconds}s)"
  args=(-max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$build/fuzz-artifacts/$name-")
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  if "$t" "${args[@]}" "${dirs[@]}" >"$log" 2>&1; then
    passed=$((passed+1))
  else
    failed=$((failed+1)); tail -40 "$log"
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  echo "   ${runs:-?} inputs, ${speed:-?} a second, corpus $(ls "$corpus" | wc -l) files"
  rm -f "$log"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
