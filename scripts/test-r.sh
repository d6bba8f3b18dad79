#!/usr/bin/env bash
# Tests Vuverev from R: stages and builds the R package, installs it into a
# private library under the build directory, runs its tinytest tests and
# R CMD check (one test: it fails on an ERROR or a WARNING), then checks the
# CMake-built module Vuverev.so and that libvuverev works without R.
#
#   scripts/test-r.sh        (build directory: $VUVEREV_R_BUILD, default build-r)
#
# Ends with one line "r: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${VUVEREV_R_BUILD:-$root/build-r}
mkdir -p "$build" && build=$(cd "$build" && pwd)
export MAKEFLAGS="-j$(nproc)"
unset R_LIBS R_LIBS_USER

passed=0
failed=0
pass() { echo "PASS: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }
finish() {
  echo "r: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

if ! command -v R >/dev/null || ! Rscript -e 'quit(status = !requireNamespace("tinytest", quietly = TRUE))'; then
  fail "R and the tinytest package are needed (scripts/setup.sh installs them)"
  finish
fi

lib=$build/lib
rm -rf "$lib" "$build/Vuverev.Rcheck" "$build/cmake-check"
mkdir -p "$lib"

echo "== R package: stage and build"
if ! tarball=$(bash scripts/build-r-package.sh "$build" | tail -n 1) || [ ! -f "$tarball" ]; then
  fail "R CMD build"
  finish
fi

echo "== R package: install into $lib"
if R CMD INSTALL -l "$lib" "$tarball" >"$build/install.log" 2>&1; then
  pass "R CMD INSTALL"
else
  tail -n 30 "$build/install.log"
  fail "R CMD INSTALL"
  finish
fi

# The package's version is the library's.
version=$(sed -nE 's/^project\(Vuverev VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
installed=$(R_LIBS="$lib" Rscript -e 'cat(format(packageVersion("Vuverev")))' 2>&1)
if [ "$installed" = "$version" ]; then
  pass "package version $version is the project's"
else
  fail "package version '$installed' is not the project's $version"
fi

echo "== R package: tinytest"
counts=$build/tinytest.counts
rm -f "$counts"
R_LIBS="$lib" Rscript - "$counts" <<'EOF'
counts <- commandArgs(trailingOnly = TRUE)[1]
library(Vuverev)
results <- tinytest::run_test_dir(system.file("tinytest", package = "Vuverev"), verbose = 0)
print(results)
ok <- as.data.frame(results)$result
writeLines(paste(sum(ok), sum(!ok)), counts)
EOF
if [ -s "$counts" ]; then
  read -r p f <"$counts"
  passed=$((passed + p))
  failed=$((failed + f))
else
  fail "tinytest did not finish"
fi

echo "== R package: R CMD check"
(cd "$build" && _R_CHECK_FORCE_SUGGESTS_=false _R_CHECK_CRAN_INCOMING_=false \
  R CMD check --no-manual -o "$build" "$tarball") >"$build/check.log" 2>&1
check_rc=$?
status=$(grep -E '^Status:' "$build/check.log" | tail -n 1)
echo "${status:-no status}"
if [ "$check_rc" -eq 0 ] && [ -n "$status" ] && ! grep -qE 'ERROR|WARNING' <<<"$status"; then
  pass "R CMD check"
else
  grep -E -A 12 '\.\.\. (ERROR|WARNING)' "$build/check.log" | head -n 60
  fail "R CMD check"
fi

# The names the installed package's module exports: the library's, the R
# entry points and the function R calls to register them, nothing more
# (everything else is hidden).
exported() { nm -D --defined-only "$1" | awk '{print $3}' | LC_ALL=C sort; }

echo "== CMake: libvuverev and the module Vuverev.so"
cm=$build/cmake-check
if cmake -S . -B "$cm" -DCMAKE_BUILD_TYPE=Release -DVUVEREV_TESTS=OFF >"$build/cmake.log" 2>&1 &&
   cmake --build "$cm" --target vuverev vuverev_r >>"$build/cmake.log" 2>&1; then
  libso=$cm/libvuverev.so

  if ! nm -D "$libso" | grep -qE ' (R_|Rf_)' && ! readelf -d "$libso" | grep -q 'libR\.so'; then
    pass "libvuverev has and needs no R symbols"
  else
    fail "libvuverev has or needs R symbols"
  fi

  expected=$( (exported "$libso"; printf '%s\n' R_init_Vuverev R_stem_words R_vk_distinct R_vk_open_handles R_vk_stemmer_list) | LC_ALL=C sort)
  for module in "$cm/Vuverev.so" "$lib/Vuverev/libs/Vuverev.so"; do
    if [ "$(exported "$module")" = "$expected" ]; then
      pass "exports of $module"
    else
      diff <(echo "$expected") <(exported "$module") | head -n 20
      fail "exports of $module"
    fi
  done

  # A C program with no R in it links and uses the shared library.
  cat >"$cm/plain.c" <<'EOF'
#include <stdio.h>
#include <string.h>
#include <vuverev/registry.h>
int main(void) {
    int swedish = 0;
    for (const char *const *n = vk_stemmer_list(); *n != NULL; n++)
        if (strcmp(*n, "swedish") == 0) swedish = 1;
    vk_stemmer *s = vk_stemmer_new("swedish", NULL);
    if (!swedish || s == NULL) return 1;
    const symbol *stem = vk_stemmer_stem(s, (const symbol *)"pojkarna", 8);
    int ok = stem != NULL && vk_stemmer_length(s) == 4 && memcmp(stem, "pojk", 5) == 0;
    vk_stemmer_delete(s);
    return ok ? 0 : 2;
}
EOF
  if cc -std=c11 -Wall -Iinclude "$cm/plain.c" -L"$cm" -lvuverev -Wl,-rpath,"$cm" -o "$cm/plain" &&
     "$cm/plain"; then
    pass "a C program without R uses libvuverev"
  else
    fail "a C program without R uses libvuverev"
  fi

  # R finds the entry points of the CMake-built module by name.
  if Rscript - "$cm/Vuverev.so" <<'EOF'
dyn.load(commandArgs(trailingOnly = TRUE)[1])
stem <- function(words) .Call("R_stem_words", words, "swedish", character(0),
                              character(length(words)), 1L, PACKAGE = "Vuverev")
stopifnot("swedish" %in% .Call("R_vk_stemmer_list", PACKAGE = "Vuverev"),
          identical(stem(c("pojkarna", NA, "flickornas")), c("pojk", NA, "flick")))
EOF
  then
    pass "R loads the CMake-built Vuverev.so"
  else
    fail "R loads the CMake-built Vuverev.so"
  fi
else
  tail -n 30 "$build/cmake.log"
  fail "CMake build of libvuverev and Vuverev.so"
fi

finish
