#!/usr/bin/env bash
# Makes the running text the benchmark stems: for each language, the words of
# the manual pages Debian ships in it, one token per line, lower-cased, in the
# order and with the repetitions of the text (bench/man_tokens.pl), at most
# TOKENS_PER_LANGUAGE of them (default 1,000,000), into DIR/ALGORITHM.txt.
# Pages are read in byte order of their paths; English comes from the pages
# of /usr/share/man/man1.  DIR/sources.tsv tells, for each file, where its
# text came from.  The files are made anew each time (a few seconds).
#
#   scripts/bench-tokens.sh [DIR]      (default: build-bench/text)
#
# scripts/setup.sh installs the manpages-LANG packages.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-bench/text}
limit=${TOKENS_PER_LANGUAGE:-1000000}
man=/usr/share/man
mkdir -p "$out"

# algorithm, then the directories of /usr/share/man its text comes from.
languages=(
  "danish da"
  "dutch nl"
  "english man1"
  "finnish fi"
  "french fr"
  "german de"
  "hungarian hu"
  "italian it"
  "norwegian nb"
  "portuguese pt pt_BR"
  "romanian ro"
  "russian ru"
  "spanish es"
  "swedish sv"
  "turkish tr"
)

printf 'algorithm\tsource\ttokens\n' >"$out/sources.tsv.tmp"
for entry in "${languages[@]}"; do
  read -r algorithm dirs <<<"$entry"
  paths=()
  for d in $dirs; do [ -d "$man/$d" ] && paths+=("$man/$d"); done
  if [ ${#paths[@]} -eq 0 ]; then
    echo "bench-tokens: $algorithm: no manual pages in $man/{${dirs// /,}}"
    rm -f "$out/$algorithm.txt"
    continue
  fi
  flags=(--limit "$limit")
  [ "$algorithm" = turkish ] && flags+=(--turkish)
  perl bench/man_tokens.pl "${flags[@]}" "${paths[@]}" >"$out/$algorithm.txt.tmp" 2>"$out/$algorithm.log"
  mv "$out/$algorithm.txt.tmp" "$out/$algorithm.txt"
  tokens=$(wc -l <"$out/$algorithm.txt")
  source=$(printf '%s ' "${paths[@]}")
  printf '%s\t%s\t%s\n' "$algorithm" "${source% }" "$tokens" >>"$out/sources.tsv.tmp"
  echo "bench-tokens: $out/$algorithm.txt: $tokens tokens ($(sed 's/^man_tokens: //' "$out/$algorithm.log"))"
done
# The classic Porter algorithm is English too: the same text.
if [ -f "$out/english.txt" ]; then
  cp "$out/english.txt" "$out/porter.txt"
  awk -F'\t' '$1 == "english" { $1 = "porter"; print }' OFS='\t' "$out/sources.tsv.tmp" >>"$out/sources.tsv.tmp2"
  cat "$out/sources.tsv.tmp2" >>"$out/sources.tsv.tmp" && rm "$out/sources.tsv.tmp2"
fi
mv "$out/sources.tsv.tmp" "$out/sources.tsv"
