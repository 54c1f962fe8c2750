#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the light colour model's fuzz target with clang and runs it for a
# bounded number of inputs, starting from a freshly written seed corpus.
#
#   tests/fuzz/run_fuzz.sh <work folder>
#
# Environment:
#   FUZZ_RUNS=<n>       inputs to run (default 200000; -1 runs until the time)
#   FUZZ_MAX_TIME=<s>   upper bound on the run in seconds (default 300)
#   FUZZ_SEED=<n>       libFuzzer's random seed (default: a new one, printed)
#   TINTBOX_WERROR=ON   warnings are errors in the fuzz build
#   CC, CXX             the compilers (default clang, clang++)
# A failure leaves the input in <work folder>/crash-* and prints the command
# that replays it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=${1:?usage: run_fuzz.sh <work folder>}
mkdir -p "$work"
work=$(cd "$work" && pwd)

export CC=${CC_FUZZ:-clang} CXX=${CXX_FUZZ:-clang++}
if ! command -v "$CXX" >/dev/null; then
    echo "run_fuzz.sh: $CXX not found; install the Debian packages clang and libclang-rt-14-dev" >&2
    exit 1
fi

cmake -S "$here" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTINTBOX_WERROR="${TINTBOX_WERROR:-OFF}" >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j2

rm -rf "$work/corpus" "$work/seeds"
mkdir -p "$work/corpus" "$work/seeds"
"$work/build/lightcolor_fuzz_seeds" "$work/seeds"

args=(-runs="${FUZZ_RUNS:-200000}" -max_total_time="${FUZZ_MAX_TIME:-300}"
      -max_len=32 -print_final_stats=1 -artifact_prefix="$work/")
[[ -n ${FUZZ_SEED:-} ]] && args+=(-seed="$FUZZ_SEED")
echo "fuzzing: $work/build/lightcolor_fuzz ${args[*]} $work/corpus $work/seeds"
if ! "$work/build/lightcolor_fuzz" "${args[@]}" "$work/corpus" "$work/seeds"; then
    echo "The fuzz run failed. Replay its input with:" >&2
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
        [[ -e $crash ]] && echo "  $work/build/lightcolor_fuzz $crash" >&2
    done
    exit 1
fi
