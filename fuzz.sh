#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Builds the libFuzzer targets of fuzz/ with clang and runs every target for the given number of
# seconds (default 60), all at once; names after the seconds (catalogue, removecharacter, ...)
# run only those targets. Inputs that crash, hang (1 s), leak or hit undefined
# behaviour are kept in build-fuzz/artifacts/<target>/; the grown corpora in build-fuzz/corpus/.
# A fixed finding goes into fuzz/corpus/<target>/, which ./test.sh replays on every run.
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"
shift || true
only=("$@")
tools/setup.sh --fuzz

dir=build-fuzz
# The fuzz build is a project of its own, with its preset in fuzz/CMakePresets.json.
(cd fuzz && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz)

# Seeds beyond the committed ones: the shipped catalogues are catalogue inputs as they stand.
extra_seeds() {
  case "$1" in
    fuzz_catalogue) echo data/Attributes ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Files a crashed run leaves behind stay in the build directory.
export TMPDIR="$PWD/$dir/tmp"
mkdir -p "$TMPDIR" "$dir/logs"

pids=()
names=()
for exe in "$dir"/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  t=$(basename "$exe")
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" ${t#fuzz_} "* ]]; then
    continue
  fi
  seeds="fuzz/corpus/${t#fuzz_}"
  mkdir -p "$dir/corpus/$t" "$dir/artifacts/$t"
  "$exe" -max_total_time="$seconds" -timeout=1 -detect_leaks=1 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$t/" "$dir/corpus/$t" "$seeds" $(extra_seeds "$t") \
    >"$dir/logs/$t.log" 2>&1 &
  pids+=($!)
  names+=("$t")
done

failed=0
for i in "${!pids[@]}"; do
  t=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/logs/$t.log" | grep -o '[0-9]*$' || echo '?')
    cov=$(grep -o 'cov: [0-9]*' "$dir/logs/$t.log" | tail -1 || true)
    echo "$t: clean after ${seconds}s, $runs inputs, $cov"
  else
    failed=1
    echo "$t: FAILED, see $dir/logs/$t.log and $dir/artifacts/$t/"
    grep -E 'ERROR|property broken|unexpected refusal|SUMMARY' "$dir/logs/$t.log" | head -5 || true
  fi
done
exit "$failed"
