#!/usr/bin/env bash
# Runs the whole test suite: set-up, the C++ tests in a release build and
# under AddressSanitizer + UndefinedBehaviorSanitizer, the thread tests under
# ThreadSanitizer, the command-line tests (again with the tool built with
# ThreadSanitizer), the installed library used from C and C++, the R package
# tests and check, and a bounded fuzzing run.
# Ends with one line "tests: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

bash scripts/setup.sh || { echo "setup failed"; exit 1; }

passed=0
failed=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Adds the counts of a ctest run (its summary line) to the totals.
count_ctest() {
  local line total bad
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then failed=$((failed + 1)); return; fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

# build_and_test NAME CMAKE_ARGS... : configure, build and run ctest in build-NAME.
build_and_test() {
  local name=$1; shift
  echo "== $name build"
  cmake -S . -B "build-$name" "$@" >/dev/null &&
    cmake --build "build-$name" -j "$jobs" 2>&1 | grep -E 'error|warning|Error' ;
  if [ "${PIPESTATUS[0]}" -ne 0 ] || [ ! -x "build-$name/tests/vuverev_tests" ]; then
    echo "$name: build failed"; failed=$((failed + 1)); return
  fi
  echo "== $name tests"
  (cd "build-$name" && ctest --output-on-failure -j "$jobs" ${CTEST_ARGS:-}) 2>&1 | tee "$log" | tail -n 25
  count_ctest
}

build_and_test release -DCMAKE_BUILD_TYPE=Release
build_and_test sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUVEREV_SANITIZE=ON
if [ -f tests/threads_test.cpp ]; then
  CTEST_ARGS="-R Threads" build_and_test tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUVEREV_TSAN=ON
fi

# Suites with their own scripts: each prints "N passed, N failed" as its last line.
# run_suite NAME COMMAND... : runs it and adds its counts to the totals.
run_suite() {
  local name=$1 line p f
  shift
  echo "== $name"
  "$@" 2>&1 | tee "$log" | tail -n 40
  line=$(grep -E '^([A-Za-z-]+: )?[0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1)
  if [ -z "$line" ]; then failed=$((failed + 1)); return; fi
  p=$(sed -E 's/^([A-Za-z-]+: )?([0-9]+) passed, ([0-9]+) failed.*/\2/' <<<"$line")
  f=$(sed -E 's/^([A-Za-z-]+: )?([0-9]+) passed, ([0-9]+) failed.*/\3/' <<<"$line")
  passed=$((passed + p)); failed=$((failed + f))
}
for suite in scripts/test-cli.sh scripts/test-odd-input.sh scripts/test-install.sh scripts/test-r.sh scripts/fuzz.sh; do
  [ -f "$suite" ] || continue
  run_suite "$suite" bash "$suite"
done
# The command-line tests again with the tool built with ThreadSanitizer
# (-j runs worker threads; a race is an error and a failed case).
if [ -x build-tsan/vuverev ]; then
  VUVEREV_BIN=build-tsan/vuverev TSAN_OPTIONS="halt_on_error=1 exitcode=66" \
    run_suite "scripts/test-cli.sh under ThreadSanitizer" bash scripts/test-cli.sh
fi

echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
