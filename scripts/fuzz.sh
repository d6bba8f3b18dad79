#!/usr/bin/env bash
# A bounded fuzzing session: builds the libFuzzer target (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer) in its own build
# directory and runs it from a temporary copy of the seed corpus and the kept
# regression inputs, so that the session writes nothing in fuzz/.
#
#   FUZZ_SECONDS   how long to fuzz (default 55)
#   FUZZ_WORKERS   parallel fuzzing processes (default 2, or 1 on one core)
#   FUZZ_MAX_LEN   longest input in bytes (default 256: words are short, and
#                  very long words are the unit tests' business)
#   FUZZ_BUILD     build directory (default build-fuzz)
#   FUZZ_KEEP      where inputs that found a fault are copied (default /tmp/vuverev-fuzz-found)
#   FUZZ_CMAKE_ARGS  more arguments for cmake
#
# Ends with one line "fuzz: 1 passed, 0 failed" when no fault was found, and
# "fuzz: 0 passed, 1 failed" otherwise.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-55}
workers=${FUZZ_WORKERS:-$(($(nproc) >= 2 ? 2 : 1))}
max_len=${FUZZ_MAX_LEN:-256}
build=${FUZZ_BUILD:-build-fuzz}
keep=${FUZZ_KEEP:-/tmp/vuverev-fuzz-found}

finish() {
  echo "fuzz: $1 passed, $2 failed"
  exit "$2"
}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)"
  finish 0 1
fi

echo "== fuzz build ($build)"
# shellcheck disable=SC2086  # FUZZ_CMAKE_ARGS is a list of words
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVUVEREV_FUZZ=ON -DVUVEREV_TESTS=OFF ${FUZZ_CMAKE_ARGS:-} >/dev/null; then
  echo "fuzz: configure failed"
  finish 0 1
fi
cmake --build "$build" --target stem_fuzzer fuzz_dictionary -j "$(nproc)" 2>&1 | grep -E 'error|warning:' | sort -u | head -n 20
if [ "${PIPESTATUS[0]}" -ne 0 ] || [ ! -x "$build/fuzz/stem_fuzzer" ]; then
  echo "fuzz: build failed"
  finish 0 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/found"
cp fuzz/corpus/* "$work/corpus/"
for f in fuzz/regressions/*; do
  [ -f "$f" ] && [ "$(basename "$f")" != README.md ] && cp "$f" "$work/corpus/regression-$(basename "$f")"
done

options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=4096
         -dict="$build/fuzz/vuverev.dict" -artifact_prefix="$work/found/" -print_final_stats=1)
if [ "$workers" -gt 1 ]; then options+=(-fork="$workers"); fi

echo "== fuzzing for ${seconds}s with $workers worker(s)"
"$build/fuzz/stem_fuzzer" "${options[@]}" "$work/corpus" >"$work/log" 2>&1
status=$?
grep -E '^(stem fault|==[0-9]+==ERROR|SUMMARY|INFO: fuzzed for)' "$work/log" | head -n 20
grep -E '^#[0-9]+' "$work/log" | tail -n 1

found=$(find "$work/found" -type f | sort)
if [ "$status" -eq 0 ] && [ -z "$found" ]; then
  finish 1 0
fi

echo "fuzz: the target failed (status $status); the end of its log:"
tail -n 60 "$work/log"
if [ -n "$found" ]; then
  mkdir -p "$keep"
  for f in $found; do
    cp "$f" "$keep/"
    echo "fuzz: input that found the fault: $keep/$(basename "$f") (keep it in fuzz/regressions/)"
    od -A d -c "$f" | head -n 20
    echo "fuzz: the fault, run again on that input:"
    "$build/fuzz/stem_fuzzer" "$f" 2>&1 | grep -E 'stem fault|ERROR|runtime error|^ +#[0-9]+ 0x|SUMMARY' | head -n 40
  done
fi
finish 0 1
