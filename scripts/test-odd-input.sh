#!/usr/bin/env bash
# The command-line tool on input that is not tidy text: a word of 10 MB, a
# last line without a newline, NUL bytes, CRLF line ends, bytes that are not
# text in the chosen encoding.  Each file is stemmed line by line: as many
# lines come out as went in, each the stem of its line, and the 10 MB word
# takes no more memory than a small multiple of its size; the same with
# several threads and without the cache.  Uses the release
# build (scripts/test.sh makes it first).  Last line: "odd-input: N passed, N failed".
set -u
cd "$(dirname "$0")/.."
bin=${VUVEREV_BIN:-build-release/vuverev}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }

if [ ! -x "$bin" ]; then
  echo "odd-input: no binary at $bin"
  echo "odd-input: 0 passed, 1 failed"
  exit 1
fi

# same NAME EXPECTED_FILE ACTUAL_FILE: byte for byte, and the same line count.
same() {
  if cmp -s "$2" "$3"; then pass; else
    fail "$1: $(od -c "$3" | head -n 3 | tr '\n' ' ')"
  fi
}

# stems NAME INPUT EXPECTED [OPTIONS...]: the tool's output for INPUT (a
# printf format) is EXPECTED (a printf format).
stems() {
  local name=$1 input=$2 expected=$3
  shift 3
  printf "$input" >"$tmp/in"
  printf "$expected" >"$tmp/want"
  "$bin" -l sv "$@" "$tmp/in" >"$tmp/out" 2>"$tmp/err" || { fail "$name: exit status $?"; return; }
  same "$name" "$tmp/want" "$tmp/out"
}

# One thread (the default) and several, with the cache and without.
for opts in "" "-j 4" "-j 3 --no-cache"; do
  # shellcheck disable=SC2086  # opts is a list of words
  {
    stems "no final newline $opts" 'bilar\nhoppade' 'bil\nhopp\n' $opts
    stems "NUL bytes inside words and alone $opts" 'bil\0ar\n\0\nhoppade\n' 'bil\0\n\0\nhopp\n' $opts
    stems "CRLF line ends $opts" 'bilar\r\nhoppade\r\n\r\n' 'bil\nhopp\n\n' $opts
    stems "a lone CR in a line stays $opts" 'bil\rar\n' 'bil\r\n' $opts
    stems "a last line that is a lone CR $opts" 'bilar\n\r' 'bil\n\n' $opts
    stems "bytes that are not UTF-8 $opts" 'bil\377ar\n\303\n\200\200\n' 'bil\377\n\303\n\200\200\n' $opts
    stems "UTF-8 read as ISO-8859-1 bytes $opts" 'p\303\266jkarna\n' 'p\303\266jkarn\n' -e ISO_8859_1 $opts
    stems "empty lines only $opts" '\n\n\n' '\n\n\n' $opts
    stems "the same odd word again and again $opts" 'bil\0ar\r\nbil\0ar\nbil\0ar' 'bil\0\nbil\0\nbil\0\n' $opts
  }
done

# A word of 10 MB: "ta" five million times, then "pojkarna".
{ head -c 10485760 /dev/zero | tr '\0' 'x' | sed 's/xx/ta/g'; printf 'pojkarna\n'; } >"$tmp/huge"
{ head -c 10485760 /dev/zero | tr '\0' 'x' | sed 's/xx/ta/g'; printf 'pojk\n'; } >"$tmp/huge-stem"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f '%M' -o "$tmp/rss" "$bin" -l sv "$tmp/huge" >"$tmp/out" 2>"$tmp/err"
else
  "$bin" -l sv "$tmp/huge" >"$tmp/out" 2>"$tmp/err"
fi
same "a word of 10 MB" "$tmp/huge-stem" "$tmp/out"
if [ -s "$tmp/rss" ]; then
  # Maximum resident size in KiB: the line, the handle's copy of it and the
  # output buffer, plus the program itself; a small multiple of 10 MiB.
  rss=$(tail -n 1 "$tmp/rss")
  if [ "$rss" -le $((5 * 10240)) ]; then pass; else fail "a word of 10 MB took $rss KiB"; fi
fi

# With threads, between words of ordinary length: the huge word's block
# grows to hold it and shrinks back once written.  The memory it costs, over
# that of the same threads on a small file, is again a small multiple of it.
{ printf 'bilar\n%.0s' $(seq 1 100000); cat "$tmp/huge"; printf 'hoppade\n%.0s' $(seq 1 100000); } >"$tmp/huge-between"
{ printf 'bil\n%.0s' $(seq 1 100000); cat "$tmp/huge-stem"; printf 'hopp\n%.0s' $(seq 1 100000); } >"$tmp/huge-between-stems"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f '%M' -o "$tmp/rss-small" "$bin" -l sv -j 4 /dev/null >/dev/null 2>&1
  /usr/bin/time -f '%M' -o "$tmp/rss" "$bin" -l sv -j 4 "$tmp/huge-between" >"$tmp/out" 2>"$tmp/err"
else
  "$bin" -l sv -j 4 "$tmp/huge-between" >"$tmp/out" 2>"$tmp/err"
fi
same "a word of 10 MB between others, -j 4" "$tmp/huge-between-stems" "$tmp/out"
if [ -s "$tmp/rss" ] && [ -s "$tmp/rss-small" ]; then
  rss=$(( $(tail -n 1 "$tmp/rss") - $(tail -n 1 "$tmp/rss-small") ))
  if [ "$rss" -le $((5 * 10240)) ]; then pass; else fail "a word of 10 MB took $rss KiB more with -j 4"; fi
fi

# Many words with all of the above mixed: the line count is kept.
for i in $(seq 1 2000); do printf 'bilar\r\nbil\0ar\n\377\n\n'; done >"$tmp/mixed"
printf 'hoppade' >>"$tmp/mixed"
lines_in=$(( $(tr -cd '\n' <"$tmp/mixed" | wc -c) + 1 ))
lines_out=$("$bin" -l sv "$tmp/mixed" | tr -cd '\n' | wc -c)
if [ "$lines_in" -eq "$lines_out" ]; then pass; else fail "mixed input: $lines_in lines in, $lines_out out"; fi
"$bin" -l sv "$tmp/mixed" >"$tmp/mixed-one"
for j in 2 8; do
  "$bin" -l sv -j "$j" "$tmp/mixed" >"$tmp/out"
  same "mixed input, -j $j as one thread" "$tmp/mixed-one" "$tmp/out"
done

echo "odd-input: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
