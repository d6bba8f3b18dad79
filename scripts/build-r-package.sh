#!/usr/bin/env bash
# Stages the R source package Vuverev from the library's own sources and
# builds its tarball with R CMD build.
#
#   scripts/build-r-package.sh [BUILD_DIR]     (default: build-r)
#
# The package skeleton lives in r/package/; the C++ sources (engine/,
# registry/, every algorithms/*.cpp present now, r/entry_points.cpp) are
# copied into its src/ at staging time, so the repository holds one copy of
# them.  The last line printed is the path of the tarball.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build-r}" && cd "${1:-$root/build-r}" && pwd)
stage=$build/stage/Vuverev

rm -rf "$build/stage"
mkdir -p "$stage"
cp -R "$root/r/package/." "$stage/"

# The library's own licence file, once there is one, is the package's.
[ -f "$root/LICENSE" ] && cp "$root/LICENSE" "$stage/LICENSE"

src=$stage/src
mkdir -p "$src/engine" "$src/registry" "$src/algorithms"
cp "$root"/engine/*.h "$root"/engine/*.cpp "$src/engine/"
cp "$root"/registry/*.h "$root"/registry/*.cpp "$src/registry/"
cp "$root"/algorithms/*.h "$root"/algorithms/*.cpp "$src/algorithms/"
cp "$root/r/entry_points.cpp" "$src/"

# Makevars names every object to build, one per source copied above.
objects=$(cd "$src" && find . -name '*.cpp' | sed 's|^\./||; s/\.cpp$/.o/' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
sed "s|@OBJECTS@|$objects|" "$src/Makevars.in" >"$src/Makevars"
rm "$src/Makevars.in"

# The package's version is the library's.
version=$(sed -nE 's/^project\(Vuverev VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] && sed -i "s/^Version: .*/Version: $version/" "$stage/DESCRIPTION"

cd "$build"
rm -f Vuverev_*.tar.gz
R CMD build --no-build-vignettes --no-manual "$build/stage/Vuverev" >"$build/build.log" 2>&1 ||
    { cat "$build/build.log" >&2; echo "R CMD build failed" >&2; exit 1; }
ls "$build"/Vuverev_*.tar.gz
