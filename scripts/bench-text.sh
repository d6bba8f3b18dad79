#!/usr/bin/env bash
# Times two ways of stemming running text beside the library's own loop
# (which bench/stem_bench.cpp measures): the vuverev command as a whole
# process, file in and stems out (`vuverev -l ALGORITHM FILE > /dev/null`),
# and R's stem_words on the tokens as one character vector, with the R
# package installed into a private library under the build directory.  The
# text is the token files of scripts/bench-tokens.sh, one per algorithm; each
# figure is the fastest of TEXT_RUNS runs (default 5), wall-clock time: on a
# machine doing other work too, the fastest run is the one least disturbed.
# Writes BUILD/text/times.tsv (algorithm, tokens, command seconds, R seconds
# or "-"), which the benchmark program reads for its running-text table.
#
#   scripts/bench-text.sh [BUILD]      (default: build-bench)
#
# The build directory must hold the vuverev command (scripts/bench.sh builds
# it).  Without R the R column is left empty, with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build-bench}" && pwd)
text=$build/text
runs=${TEXT_RUNS:-5}

tool=$build/vuverev
[ -x "$tool" ] || tool=$build/cli/vuverev
if [ ! -x "$tool" ] || [ ! -f "$text/sources.tsv" ]; then
  echo "bench-text: needs $tool and the token files in $text (scripts/bench.sh makes both)" >&2
  exit 1
fi

# The algorithms the command offers that have a token file.
algorithms=()
while read -r a; do
  [ -f "$text/$a.txt" ] && algorithms+=("$a")
done < <("$tool" --list)

# The least of the arguments.
fastest() { printf '%s\n' "$@" | LC_ALL=C sort -g | head -n 1; }

# Seconds, from bash's clock in microseconds.
now() { echo "${EPOCHREALTIME/[.,]/}"; }

declare -A command_s r_s tokens
for a in "${algorithms[@]}"; do
  tokens[$a]=$(wc -l <"$text/$a.txt")
  "$tool" -l "$a" "$text/$a.txt" >/dev/null  # warm-up: the file in the page cache
  times=()
  for _ in $(seq "$runs"); do
    start=$(now)
    "$tool" -l "$a" "$text/$a.txt" >/dev/null
    end=$(now)
    times+=("$(awk -v d=$((end - start)) 'BEGIN { printf "%.6f", d / 1e6 }')")
  done
  command_s[$a]=$(fastest "${times[@]}")
  r_s[$a]=-
  echo "bench-text: vuverev -l $a: ${tokens[$a]} tokens in ${command_s[$a]} s"
done

if command -v Rscript >/dev/null && command -v R >/dev/null; then
  rbuild=$build/r
  lib=$rbuild/lib
  echo "bench-text: building the R package into $lib"
  rm -rf "$lib" && mkdir -p "$lib"
  if tarball=$(bash scripts/build-r-package.sh "$rbuild" | tail -n 1) &&
     MAKEFLAGS="-j$(nproc)" R CMD INSTALL -l "$lib" "$tarball" >"$rbuild/install.log" 2>&1; then
    if R_LIBS="$lib" Rscript "$root/bench/text_r.R" "$text" "$runs" "${algorithms[@]}" >"$rbuild/times.tsv"; then
      while IFS=$'\t' read -r a n seconds; do
        r_s[$a]=$seconds
        echo "bench-text: R stem_words, $a: $n tokens in $seconds s"
      done <"$rbuild/times.tsv"
    else
      echo "bench-text: R's stem_words failed; R not measured" >&2
    fi
  else
    tail -n 20 "$rbuild/install.log" >&2 || true
    echo "bench-text: the R package did not build; R not measured" >&2
  fi
else
  echo "bench-text: R is not installed; R's stem_words is not measured (scripts/setup.sh installs R)"
fi

{
  printf 'algorithm\ttokens\tcommand_seconds\tr_seconds\n'
  for a in "${algorithms[@]}"; do
    printf '%s\t%s\t%s\t%s\n' "$a" "${tokens[$a]}" "${command_s[$a]}" "${r_s[$a]}"
  done
} >"$text/times.tsv"
echo "bench-text: $text/times.tsv"
