#!/usr/bin/env bash
# run-fuzzer.sh FUZZER SEED_FOLDER WORK_FOLDER SECONDS [DICTIONARY]
# Runs a libFuzzer program for a fixed time on a copy of the seed corpus; fails on any finding.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4 dict=${5:-}
if [ ! -x "$fuzzer" ]; then
    echo "fuzzer $fuzzer was not built" >&2
    exit 1
fi
mkdir -p "$work/corpus" "$work/artifacts"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384
      -print_final_stats=1 -artifact_prefix="$work/artifacts/")
[ -n "$dict" ] && args+=(-dict="$dict")
exec "$fuzzer" "${args[@]}" "$work/corpus" "$seeds"
