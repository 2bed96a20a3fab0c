#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, starting from the seed corpus kept in the repository.
# New inputs go to fuzz-out/<name>/ so the repository's corpus stays small; crashes land there too.
set -euo pipefail
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for bin in "$build"/bin/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin"); name=${name#fuzz_}
  out="$root/fuzz-out/$name"
  mkdir -p "$out"
  seeds="$root/fuzz/corpus/$name"
  mkdir -p "$seeds"
  echo "== $name ($seconds s)"
  if ! (cd "$out" && "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/" "$out" "$seeds" 2>&1 | grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|cov:|ERROR|SUMMARY' | tail -n 5); then
    status=1
  fi
  if ls "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-* >/dev/null 2>&1; then
    echo "!! $name found failing inputs in $out"
    status=1
  fi
done
exit $status
