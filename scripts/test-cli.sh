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
check "help" 0 "Usage: vuverev -l LANGUAGE [-e ENCODING] [-j N] [--keep FILE] [--override FILE] [FILE...]" "" -- bash -c "$bin -h | head -n 1"
version=$(sed -nE 's/^project\(Vuverev VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
check "version is the project's" 0 "vuverev $version" "" -- "$bin" --version
check "unknown language" 2 "" "no algorithm 'klingon'" -- "$bin" -l klingon "$tmp/words"
check "language in the wrong case" 2 "" "no algorithm 'Swedish'" -- "$bin" -l Swedish "$tmp/words"
check "unknown encoding" 2 "" "unknown encoding 'latin1'" -- "$bin" -l sv -e latin1 "$tmp/words"
check "encoding the algorithm lacks" 2 "" "no algorithm 'sv' for encoding KOI8_R" -- "$bin" -l sv -e KOI8_R "$tmp/words"
check "no language" 2 "" "no language given" -- "$bin" "$tmp/words"
check "bad option" 2 "" "Usage" -- "$bin" -x
check "unreadable file, others still stemmed" 1 "sten" "cannot read $tmp/missing" -- "$bin" -l sv "$tmp/missing" "$tmp/more"
check "directory" 1 "" "cannot read $tmp: Is a directory" -- "$bin" -l sv "$tmp"

# Kept words and overrides.  Lines of the lists, like input lines, lose a
# trailing CR; words match input lines byte for byte, in the input encoding.
printf 'jones\nmining\r\n' >"$tmp/keep"
printf 'university\tuniversity\nbetter\tgood\r\n' >"$tmp/override"
printf 'better\tgood\nnews\tnews\n' >"$tmp/override2"
printf 'jones\nmining\nuniversity\nuniverse\nbetter\r\nrunning\n' >"$tmp/en"
printf 'p\xf6jkarna\n' >"$tmp/keep-latin1"
printf 'p\xc3\xb6jkarna\n' >"$tmp/keep-utf8"
printf 'b\xe4st\tgood\n' >"$tmp/override-latin1"
printf 'p\xf6jkarna\nb\xe4st\n' >"$tmp/latin1-words"
check "kept words and overrides" 0 $'jones\nmining\nuniversity\nunivers\ngood\nrun' "" -- \
  "$bin" -l en --keep "$tmp/keep" --override "$tmp/override" "$tmp/en"
check "the same words without them" 0 $'jone\nmine\nunivers\nunivers\nbetter\nrun' "" -- "$bin" -l en "$tmp/en"
check "options repeated, a line repeated alike" 0 $'jones\nmining\nuniversity\nunivers\ngood\nrun\nnews' "" -- \
  bash -c "printf 'news\n' | cat $tmp/en - | $bin -l en --override $tmp/override --keep $tmp/keep --override $tmp/override2 --keep $tmp/keep"
check "words in the input encoding" 0 $'p\xf6jkarna\ngood' "" -- \
  "$bin" -l sv -e ISO_8859_1 --keep "$tmp/keep-latin1" --override "$tmp/override-latin1" "$tmp/latin1-words"
check "bytes of another encoding do not match" 0 $'p\xf6jk\nb\xe4st' "" -- \
  "$bin" -l sv -e ISO_8859_1 --keep "$tmp/keep-utf8" "$tmp/latin1-words"

# Bad lists: status 2, a message naming the file and line, and nothing
# written, though the input is fine.
printf 'better\tgood\nuniversity university\n' >"$tmp/no-tab"
printf 'better\tgood\tbest\n' >"$tmp/two-tabs"
printf '\tgood\n' >"$tmp/no-word"
printf 'better\t\n' >"$tmp/no-stem"
printf 'better\tgood\nnews\tnews\nbetter\tbest\n' >"$tmp/two-stems"
printf 'jones\tjones\n' >"$tmp/keep-tab"
printf 'mining\tmine\n' >"$tmp/override-kept"
printf 'better\tbest\n' >"$tmp/override-best"
mkdir "$tmp/list-dir"
while IFS='|' read -r name err args; do
  # shellcheck disable=SC2086  # args is a list of words
  check "bad list: $name" 2 "" "$err" -- "$bin" -l en $args "$tmp/en"
done <<LISTS
line without a tab|^vuverev: $tmp/no-tab:2: no tab|--override $tmp/no-tab
two tabs|^vuverev: $tmp/two-tabs:1: more than one tab|--override $tmp/two-tabs
no word before the tab|^vuverev: $tmp/no-word:1: no word|--override $tmp/no-word
no stem after the tab|^vuverev: $tmp/no-stem:1: no stem|--override $tmp/no-stem
two stems in one file|^vuverev: $tmp/two-stems:3: 'better' is given the stem 'best', but $tmp/two-stems:1 gives it 'good'|--override $tmp/two-stems
two stems in two files|^vuverev: $tmp/override-best:1: 'better' is given the stem 'best', but $tmp/override:2 gives it 'good'|--override $tmp/override --override $tmp/override-best
kept, then given a stem|^vuverev: $tmp/override-kept:1: 'mining' is given the stem 'mine', but $tmp/keep:2 keeps it|--keep $tmp/keep --override $tmp/override-kept
given a stem, then kept|^vuverev: $tmp/keep:2: 'mining' is kept, but $tmp/override-kept:1 gives it the stem 'mine'|--override $tmp/override-kept --keep $tmp/keep
a tab in a kept word|^vuverev: $tmp/keep-tab:1: a tab in a kept word|--keep $tmp/keep-tab
missing keep file|^vuverev: cannot read $tmp/missing: No such file|--keep $tmp/missing
missing override file|^vuverev: cannot read $tmp/missing: No such file|--keep $tmp/keep --override $tmp/missing
directory|^vuverev: cannot read $tmp/list-dir: Is a directory|--override $tmp/list-dir
LISTS
check "bad list, input on standard input" 2 "" "no tab" -- bash -c "$bin -l en --override $tmp/no-tab <$tmp/en"
check "--keep without a file" 2 "" "Usage" -- "$bin" -l en --keep

# Threads and the cache change nothing in the output.  The mixed input has
# distinct and repeated words (so that the cache both fills and rests),
# words from one byte to past what a cache entry holds, kept and overridden
# words, CRLF, NUL bytes, a line longer than a block and no final newline,
# over some 30 blocks: more than -j 8 keeps in flight.
words='split("running jones mining university better news hoppade bilar", w, " ")'
{
  awk "BEGIN { $words"'
    for (i = 0; i < 400000; i++) {
      print w[i % 8 + 1]
      print "generat" i "ions"
      if (i % 50 == 0) printf "connect%d\r\n", i % 7
      if (i % 999 == 0) printf "nul@ing%d\n", i % 3
    }
    for (n = 1; n <= 70; n++) { s = ""; for (k = 0; k < n; k++) s = s "ing"; for (r = 0; r < 3; r++) print s }
  }' | tr '@' '\0'
  yes ations | head -n 120000 | tr -d '\n'; echo
  awk "BEGIN { $words"'
    for (i = 0; i < 300000; i++) print w[i % 5 + 1] (i % 3 ? "" : "s")
    printf "jones"
  }'
} >"$tmp/mixed"
printf 'jones\nconnect3\n' >"$tmp/keep-mixed"
printf 'mining\tmine\nnews\tnews\nbetters\tgood\n' >"$tmp/override-mixed"
lists=(--keep "$tmp/keep-mixed" --override "$tmp/override-mixed")
"$bin" -l en --no-cache "$tmp/mixed" >"$tmp/mixed-plain"
"$bin" -l en --no-cache "${lists[@]}" "$tmp/mixed" >"$tmp/mixed-lists"
same_output() {
  local name=$1 want=$2
  shift 2
  if "$@" 2>"$tmp/err" | cmp -s - "$want" && [ ! -s "$tmp/err" ]; then passed=$((passed + 1)); else
    failed=$((failed + 1)); echo "FAIL: $name: output differs from one thread without the cache"
  fi
}
for j in 1 2 4 8; do
  for cache in "" --no-cache; do
    same_output "-j $j $cache" "$tmp/mixed-plain" "$bin" -l en -j "$j" $cache "$tmp/mixed"
    same_output "-j $j $cache, kept and overridden words" "$tmp/mixed-lists" \
      "$bin" -l en --threads="$j" $cache "${lists[@]}" "$tmp/mixed"
  done
done
same_output "-j 4 from a pipe" "$tmp/mixed-lists" bash -c "cat $tmp/mixed | $bin -l en -j 4 ${lists[*]}"
# The lists' words are written as listed wherever they come, the first time
# and from the cache; the rest get the algorithm's stems.
counts=$(paste -d ' ' <(tr -d '\r' <"$tmp/mixed") "$tmp/mixed-lists" |
  awk '{ want[1] = "jones jones"; want[2] = "mining mine"; want[3] = "betters good"; want[4] = "running run"
         for (k = 1; k <= 4; k++) { split(want[k], pair, " ")
           if ($1 == pair[1]) { seen[k]++; if ($2 != pair[2]) wrong++ } } }
       END { print (seen[1] > 80000 && seen[2] > 80000 && seen[3] > 10000 && seen[4] > 80000) ? "all seen" : "too few", wrong + 0, "wrong" }')
check "kept, overridden and stemmed words throughout" 0 "all seen 0 wrong" "" -- echo "$counts"

# Several files in order with threads: the message about a file that cannot
# be read comes after the stems of the files before it.
check "-j 4: unreadable file between two" 1 $'sten\nvuverev: cannot read '"$tmp/missing"$': No such file or directory\nsten' "" -- \
  bash -c "$bin -l sv -j 4 $tmp/more $tmp/missing $tmp/more 2>&1"
check "-j 4: several files, each last line its own" 0 $'bil\nbil\nsten' "" -- \
  bash -c "printf bilar >$tmp/no-newline; $bin -l sv -j 4 $tmp/no-newline $tmp/no-newline $tmp/more"

# Output flows while input is still to come: a program that writes a word
# and waits for its stem gets it (the time limit only guards against a hang).
for j in 1 4; do
  coproc STEM { "$bin" -l sv -j "$j"; }
  answers=""
  for word in bilar hoppade; do
    echo "$word" >&"${STEM[1]}"
    read -r -t 20 answer <&"${STEM[0]}" || answer="(nothing)"
    answers="$answers $answer"
  done
  eval "exec ${STEM[1]}>&-"
  wait "$STEM_PID"
  check "-j $j: each stem comes as its word goes in" 0 " bil hopp" "" -- echo "$answers"
done

# Bad thread counts: status 2, a message, nothing written.
while IFS='|' read -r name value; do
  check "bad -j: $name" 2 "" "^vuverev: bad thread count '$value' \(-j takes a whole number from 1 to 64\)" -- \
    "$bin" -l en -j "$value" "$tmp/en"
done <<COUNTS
zero|0
negative|-1
not a number|abc
a number and more|4x
empty|
past the limit|65
far past the limit|99999999999999999999
COUNTS
check "bad --threads" 2 "" "bad thread count 'two'" -- "$bin" -l en --threads=two "$tmp/en"
check "-j without a number" 2 "" "Usage" -- "$bin" -l en -j
check "-j at the limit" 0 $'jone\nmine\nunivers\nunivers\nbetter\nrun' "" -- "$bin" -l en -j 64 "$tmp/en"

# The manual page documents every long option the help shows.
for option in $("$bin" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  if grep -qF -- "${option//-/\\-}" cli/vuverev.1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAIL: $option is missing from cli/vuverev.1"
  fi
done

# A large input streams through: every line comes out.
yes bilar | head -n 300000 >"$tmp/large"
lines=$("$bin" -l sv "$tmp/large" | grep -c '^bil$')
if [ "$lines" -eq 300000 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: large input ($lines lines)"; fi

echo "cli: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
