#!/usr/bin/env bash
# Stages the R source package Vuverev from the library's own sources and
# builds its tarball with R CMD build.
#
#   scripts/build-r-package.sh [BUILD_DIR]     (default: build-r)
#
# The package skeleton lives in r/package/; the C++ sources (engine/,
# registry/, every algorithms/*.cpp present now, r/entry_points.cpp) and the
# public headers, as src/vuverev/NAME.h, are copied into its src/ at staging
# time, so the repository holds one copy of them.  What the package says of
# the library is written from the library's own files: the version from the
# CMake project, the licence holder from LICENSE, and the table of algorithms
# on the help page ?Vuverev from registry/modules.cpp.  The last line
# printed is the path of the tarball.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build-r}" && cd "${1:-$root/build-r}" && pwd)
stage=$build/stage/Vuverev

rm -rf "$build/stage"
mkdir -p "$stage"
cp -R "$root/r/package/." "$stage/"

# The package's version is the library's.
version=$(sed -nE 's/^project\(Vuverev VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }
sed -i "s/^Version: .*/Version: $version/" "$stage/DESCRIPTION"

# MIT + file LICENSE: R's form of the file names the year and the holder of
# the library's licence.
year=$(sed -nE 's/^Copyright \(c\) ([0-9]{4}) .+$/\1/p' "$root/LICENSE" | head -n 1)
holder=$(sed -nE 's/^Copyright \(c\) [0-9]{4} (.+)$/\1/p' "$root/LICENSE" | head -n 1)
[ -n "$year" ] && [ -n "$holder" ] || { echo "no copyright line in LICENSE" >&2; exit 1; }
printf 'YEAR: %s\nCOPYRIGHT HOLDER: %s\n' "$year" "$holder" >"$stage/LICENSE"

# The help page's table of algorithms, from the registry.
Rscript --vanilla "$root/scripts/algorithm-table.R" "$root/registry/modules.cpp" \
    "$stage/man/Vuverev-package.Rd"

src=$stage/src
mkdir -p "$src/engine" "$src/registry" "$src/algorithms"
cp "$root"/engine/*.h "$root"/engine/*.cpp "$src/engine/"
cp "$root"/registry/*.h "$root"/registry/*.cpp "$src/registry/"
cp "$root"/algorithms/*.h "$root"/algorithms/*.cpp "$src/algorithms/"
cp "$root/r/entry_points.cpp" "$src/"
# The public headers, included as <vuverev/NAME.h>: the files the links in
# include/vuverev/ point to, and the version header that CMake writes.
mkdir -p "$src/vuverev"
cp -L "$root"/include/vuverev/* "$src/vuverev/"
IFS=. read -r major minor patch <<<"$version"
sed -e "s/@PROJECT_VERSION_MAJOR@/$major/; s/@PROJECT_VERSION_MINOR@/$minor/" \
    -e "s/@PROJECT_VERSION_PATCH@/$patch/; s/@PROJECT_VERSION@/$version/" \
    "$root/cmake/version.h.in" >"$src/vuverev/version.h"

# Makevars names every object to build, one per source copied above; the
# package's configure script makes src/Makevars from src/Makevars.in when it
# is installed.
objects=$(cd "$src" && find . -name '*.cpp' | sed 's|^\./||; s/\.cpp$/.o/' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
sed -i "s|@OBJECTS@|$objects|" "$src/Makevars.in"

cd "$build"
rm -f Vuverev_*.tar.gz
R CMD build --no-build-vignettes --no-manual "$build/stage/Vuverev" >"$build/build.log" 2>&1 ||
    { cat "$build/build.log" >&2; echo "R CMD build failed" >&2; exit 1; }
ls "$build"/Vuverev_*.tar.gz
