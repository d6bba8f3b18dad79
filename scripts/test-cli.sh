#!/usr/bin/env bash
# End-to-end tests of the command-line tool: output, messages and exit codes.
# Uses the release build (scripts/test.sh makes it first).  Last line:
# "cli: N passed, N failed".
set -u
cd "$(dirname "$0")/.."
bin=${VUVEREV_BIN:-build-release/vuverev}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0
failed=0

# check NAME EXPECTED_STATUS EXPECTED_STDOUT STDERR_PATTERN -- COMMAND...
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4
  shift 5
  local out err status
  out=$("$@" 2>"$tmp/err")
  status=$?
  err=$(cat "$tmp/err")
  if [ "$status" -eq "$want_status" ] && [ "$out" == "$want_out" ] &&
     { [ -z "$want_err" ] && [ -z "$err" ] || [ -n "$want_err" ] && grep -qE "$want_err" <<<"$err"; }; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name (status $status, wanted $want_status)"
    echo "  stdout: $(head -c 300 <<<"$out")"
    echo "  stderr: $err"
  fi
}

if [ ! -x "$bin" ]; then
  echo "cli: no binary at $bin"
  echo "cli: 0 passed, 1 failed"
  exit 1
fi

printf 'pojkarna\nflickornas\r\n\nbilar\n' >"$tmp/words"
printf 'p\xf6jkarna\n' >"$tmp/latin1"
printf 'stens\n' >"$tmp/more"

check "stems standard input" 0 $'pojk\nflick\n\nbil' "" -- "$bin" -l swedish <"$tmp/words"
check "alias and long option" 0 $'pojk\nflick\n\nbil' "" -- "$bin" --language=sv "$tmp/words"
check "several files in order" 0 $'pojk\nflick\n\nbil\nsten' "" -- "$bin" -l swe "$tmp/words" "$tmp/more"
check "dash is standard input" 0 $'sten\npojk\nflick\n\nbil' "" -- "$bin" -l sv "$tmp/more" - <"$tmp/words"
check "single-byte encoding" 0 $'p\xf6jk' "" -- "$bin" -l sv -e ISO_8859_1 "$tmp/latin1"
check "no final newline" 0 "bil" "" -- bash -c "printf bilar | $bin -l sv"
check "empty input" 0 "" "" -- "$bin" -l sv /dev/null
check "list" 0 "swedish" "" -- bash -c "$bin --list | grep -Fx swedish"
check "list has no aliases" 1 "" "" -- bash -c "$bin --list | grep -Fx sv"
check "help" 0 "Usage: vuverev -l LANGUAGE [-e ENCODING] [FILE...]" "" -- bash -c "$bin -h | head -n 1"
check "unknown language" 2 "" "no algorithm 'klingon'" -- "$bin" -l klingon "$tmp/words"
check "language in the wrong case" 2 "" "no algorithm 'Swedish'" -- "$bin" -l Swedish "$tmp/words"
check "unknown encoding" 2 "" "unknown encoding 'latin1'" -- "$bin" -l sv -e latin1 "$tmp/words"
check "encoding the algorithm lacks" 2 "" "no algorithm 'sv' for encoding KOI8_R" -- "$bin" -l sv -e KOI8_R "$tmp/words"
check "no language" 2 "" "no language given" -- "$bin" "$tmp/words"
check "bad option" 2 "" "Usage" -- "$bin" -x
check "unreadable file, others still stemmed" 1 "sten" "cannot read $tmp/missing" -- "$bin" -l sv "$tmp/missing" "$tmp/more"
check "directory" 1 "" "cannot read $tmp: Is a directory" -- "$bin" -l sv "$tmp"

# A large input streams through: every line comes out.
yes bilar | head -n 300000 >"$tmp/large"
lines=$("$bin" -l sv "$tmp/large" | grep -c '^bil$')
if [ "$lines" -eq 300000 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: large input ($lines lines)"; fi

echo "cli: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
