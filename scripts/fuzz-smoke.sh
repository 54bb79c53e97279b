#!/usr/bin/env bash
# Runs every fuzz target in BUILD/fuzz for SECONDS on a copy of its seed corpus.
set -euo pipefail
build="$1"; seconds="${2:-10}"
root="$(cd "$(dirname "$0")/.." && pwd)"
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
passed=0; failed=0
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name="$(basename "$t")"
  work="$(mktemp -d)"
  if [ -d "$root/fuzz/corpus/${name#fuzz_}" ]; then cp -r "$root/fuzz/corpus/${name#fuzz_}/." "$work/"; fi
  echo "-- $name (${seconds}s)"
  if "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" >"$work.log" 2>&1; then
    passed=$((passed+1))
  else
    failed=$((failed+1)); tail -40 "$work.log"
  fi
  rm -rf "$work" "$work.log"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
