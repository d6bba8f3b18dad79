#!/usr/bin/env bash
# Coverage of engine/ and algorithms/ under the C++ test suite, which also
# runs the kept fuzz corpus and regression inputs: line and branch coverage
# (gcov counters, summed by gcovr) and, per algorithm, how many entries of
# its tables a search chose at least once, with the entries never chosen.
# Writes the report to docs/coverage.md (COVERAGE_REPORT names another file).
#
#   scripts/coverage.sh        (build directory: $COVERAGE_BUILD, default build-coverage)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${COVERAGE_BUILD:-build-coverage}
report=${COVERAGE_REPORT:-docs/coverage.md}

bash scripts/setup.sh
if ! command -v gcovr >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends gcovr
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVUVEREV_COVERAGE=ON >/dev/null
cmake --build "$build" -j "$(nproc)" 2>&1 | grep -E 'error|warning' || true
find "$build" -name '*.gcda' -delete
hits=$(cd "$build" && pwd)/table-hits
rm -f "$hits".*
(cd "$build" && VUVEREV_TABLE_HITS="$hits" ctest -j "$(nproc)" --output-on-failure) | tail -n 3

gcovr=(gcovr -r . -f 'engine/' -f 'algorithms/' --object-directory "$build")
lines=$("${gcovr[@]}" -s)
branches=$("${gcovr[@]}" -b -s)

# Table entries: one line per variant, table, entry and process; summed per
# algorithm over its encodings.
cat "$hits".* | awk -F'\t' '
  { alg = $1; sub(/_(UTF_8|ISO_8859_1|ISO_8859_2|KOI8_R)$/, "", alg)
    n[alg "\t" $2 "\t" $3] += $4; seen[alg "\t" $2] = 1 }
  END { for (k in n) print k "\t" n[k]; for (t in seen) print t "\ttable" }' |
  LC_ALL=C sort >"$build/table-entries.tsv"
tables=$(
  echo "| algorithm | tables searched | entries | chosen at least once | never chosen |"
  echo "|---|---:|---:|---:|---:|"
  awk -F'\t' '$3 == "table" { t[$1]++; next }
               { e[$1]++; if ($4 > 0) c[$1]++ }
               END { for (a in e) printf "| %s | %d | %d | %d | %d |\n", a, t[a], e[a], c[a], e[a] - c[a] }' \
    "$build/table-entries.tsv" | LC_ALL=C sort
  echo
  echo "Entries never chosen by a search, by algorithm and table (a table is named by a hash of"
  echo "its entries, its size and its first entries):"
  echo
  awk -F'\t' '$3 != "table" && $4 == 0 { never[$1 ", " $2] = never[$1 ", " $2] " " $3 }
               END { for (a in never) print "- " a ":" never[a] }' "$build/table-entries.tsv" | LC_ALL=C sort
)

{
  echo "# Coverage"
  echo
  echo "Made by \`bash scripts/coverage.sh\` on $(date -u +%Y-%m-%d): the C++ test suite (with the"
  echo "kept fuzz corpus and regression inputs) in a coverage build (\`-DVUVEREV_COVERAGE=ON\`: gcov"
  echo "counters, and every table search counting the entry it chose, per variant)."
  echo
  echo "## Lines and branches of engine/ and algorithms/"
  echo
  echo '```'
  echo "$lines"
  echo
  echo "$branches" | grep -E '^(branches|lines):' || true
  echo '```'
  echo
  echo "## Table entries"
  echo
  echo "$tables"
} >"$report"
echo "coverage: report written to $report"
grep -E '^(lines|branches):' "$report" || true
