#!/usr/bin/env bash
# Builds the benchmark (Release, in its own build directory) and runs it:
# every variant on the real word lists beside the floor and Hunspell, then
# running text through the library, the vuverev command and R, ending with
# Markdown tables; then draws the per-variant figures as an SVG.
#
#   scripts/bench.sh [BENCHMARK FLAGS...]
#
# Arguments go to the benchmark program (for example
# --benchmark_filter=swedish).  Run without arguments, it also writes the
# figure to docs/benchmark-words.svg; otherwise only to the build directory.
# BENCH_BUILD names the build directory (default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}

bash scripts/setup.sh
# shellcheck disable=SC2086  # BENCH_CMAKE_ARGS is a list of words
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVUVEREV_BENCH=ON -DVUVEREV_TESTS=OFF \
  ${BENCH_CMAKE_ARGS:-} >/dev/null
# The command-line tool is the target vuverev_cli where the shared library
# holds the name vuverev.
cli=vuverev
targets=$(cmake --build "$build" --target help)
grep -qx '\.\.\. vuverev_cli' <<<"$targets" && cli=vuverev_cli
cmake --build "$build" --target stem_bench "$cli" -j "$(nproc)" >/dev/null

# Running text: the token files, and the command's and R's times on them.
bash scripts/bench-tokens.sh "$build/text"
bash scripts/bench-text.sh "$build"

compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), $("${compiler:-c++}" --version | head -n 1)"
"$build/bench/stem_bench" --text_dir="$build/text" --tsv="$build/bench-results.tsv" "$@"

if command -v Rscript >/dev/null; then
  rm -f "$build/benchmark-words.svg"
  Rscript bench/figure.R "$build/bench-results.tsv" "$build/benchmark-words.svg"
  if [ ! -f "$build/benchmark-words.svg" ]; then
    :
  elif [ $# -eq 0 ]; then
    cp "$build/benchmark-words.svg" docs/benchmark-words.svg
    echo "figure: docs/benchmark-words.svg"
  else
    echo "figure: $build/benchmark-words.svg"
  fi
else
  echo "figure: R is not installed, no figure drawn"
fi
