#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmark need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  # build and C++ tests
  g++ cmake make libgtest-dev libbenchmark-dev
  # the installed library's checks: pkg-config, and groff for the manual page
  pkg-config groff-base
  # fuzzing and the sanitizer runtimes
  clang libclang-rt-14-dev
  # R, for the R entry points and the R package
  r-base-core r-base-dev r-cran-tinytest
  # real word lists for the cross-encoding checks and the benchmark
  wswedish wngerman wdanish wnorwegian wdutch wamerican wfrench wspanish witalian wportuguese
  # real words of the languages without a word list: spell-checker dictionaries,
  # expanded into their inflected forms by unmunch, manual pages and translations
  hunspell-tools hunspell-hu hunspell-ro hunspell-ru hunspell-tr
  manpages-fi manpages-hu manpages-ro manpages-ru manpages-tr gettext
  # Hunspell's library and dictionaries: the peer the benchmark measures beside
  # the library on the same words; the dictionaries' inflected forms are also
  # real words for the checks (scripts/word-lists.sh)
  libhunspell-dev hunspell-en-us hunspell-de-de hunspell-sv hunspell-da hunspell-nl
  hunspell-fr hunspell-es hunspell-it hunspell-pt-pt hunspell-no
  # the benchmark: running text, from the manual pages of more languages
  # (bench/man_tokens.pl, in Perl, splits them into words)
  perl manpages manpages-de manpages-fr manpages-es manpages-it manpages-pt-br manpages-nl
  manpages-sv manpages-da manpages-nb
  # the memory measure of the command-line checks
  time
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The word lists made from them.
bash "$(dirname "$0")/word-lists.sh"
