#!/usr/bin/env bash
# Builds the benchmark (Release, in its own build directory) and runs it:
# every variant on the real word lists beside the floor, ending with a
# Markdown table.  Arguments go to the benchmark (for example
# --benchmark_filter=swedish).  BENCH_BUILD names the build directory
# (default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}

bash scripts/setup.sh
# shellcheck disable=SC2086  # BENCH_CMAKE_ARGS is a list of words
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVUVEREV_BENCH=ON -DVUVEREV_TESTS=OFF \
  ${BENCH_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --target stem_bench -j "$(nproc)" >/dev/null

compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), $("${compiler:-c++}" --version | head -n 1)"
"$build/bench/stem_bench" "$@"
