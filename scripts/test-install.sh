#!/usr/bin/env bash
# Tests the installed library: installs the release build into a temporary
# prefix and builds and runs programs that see only that prefix, a C++ one
# through CMake's find_package and a C one through pkg-config, shared and
# static; checks the installed files, that every version number is the
# project's, and that the sources spell the public headers one way.
#
#   scripts/test-install.sh     (build directory: $VUVEREV_BUILD, default build-release)
#
# Ends with one line "install: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${VUVEREV_BUILD:-build-release}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }
# check NAME COMMAND...: passes when the command succeeds.
check() {
  local name=$1; shift
  if "$@" >"$tmp/out" 2>&1; then pass; else fail "$name"; sed 's/^/  /' "$tmp/out" | tail -n 20; fi
}
# same NAME WANTED GOT
same() {
  if [ "$2" == "$3" ]; then pass; else fail "$1: wanted '$2', got '$3'"; fi
}
finish() {
  echo "install: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

version=$(sed -nE 's/^project\(Vuverev VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' CMakeLists.txt)
major=${version%%.*}
minor=${version#*.}; minor=${minor%%.*}

check "public headers spelled <vuverev/NAME.h> (scripts/check-includes.sh)" bash scripts/check-includes.sh

echo "== build ($build) and install into a temporary prefix"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null || { fail "configure $build"; finish; }
fi
if ! cmake --build "$build" -j "$(nproc)" >"$tmp/build.log" 2>&1; then
  tail -n 20 "$tmp/build.log"; fail "build $build"; finish
fi
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  tail -n 20 "$tmp/install.log"; fail "cmake --install"; finish
fi
pass

# ---- The installed files -------------------------------------------------------
libdir=$prefix/lib
for f in lib/libvuverev.so.$version lib/libvuverev.a include/vuverev/version.h \
         lib/cmake/Vuverev/VuverevConfig.cmake lib/cmake/Vuverev/VuverevConfigVersion.cmake \
         lib/cmake/Vuverev/VuverevTargets.cmake lib/pkgconfig/vuverev.pc \
         bin/vuverev share/man/man1/vuverev.1; do
  if [ -f "$prefix/$f" ] && [ ! -L "$prefix/$f" ]; then pass; else fail "installed file $f"; fi
done
same "libvuverev.so links to" "libvuverev.so.$major" "$(readlink "$libdir/libvuverev.so")"
same "libvuverev.so.$major links to" "libvuverev.so.$version" "$(readlink "$libdir/libvuverev.so.$major")"
same "soname" "libvuverev.so.$major" \
  "$(readelf -d "$libdir/libvuverev.so.$version" | sed -nE 's/.*Library soname: \[(.*)\].*/\1/p')"
# Each public header is installed as a copy of the file its link points to.
for link in include/vuverev/*; do
  name=$(basename "$link")
  if [ -f "$prefix/include/vuverev/$name" ] && [ ! -L "$prefix/include/vuverev/$name" ] &&
     cmp -s "$link" "$prefix/include/vuverev/$name"; then
    pass
  else
    fail "installed header vuverev/$name is a copy of $(readlink "$link")"
  fi
done

# ---- The command and its manual page --------------------------------------------
same "installed vuverev stems" "pojk" "$(echo pojkarna | "$prefix/bin/vuverev" -l sv 2>&1)"
same "vuverev --version" "vuverev $version" "$("$prefix/bin/vuverev" --version 2>&1)"
if command -v groff >/dev/null; then
  same "the manual page formats without warnings" "" \
    "$(groff -man -ww -z -Tutf8 "$prefix/share/man/man1/vuverev.1" 2>&1)"
else
  fail "groff is needed to check the manual page (scripts/setup.sh installs it)"
fi

# ---- A C++ program through find_package -------------------------------------------
mkdir -p "$tmp/cpp"
cat >"$tmp/cpp/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(stem_cpp CXX)
find_package(Vuverev $major.$minor CONFIG REQUIRED)
file(WRITE \${PROJECT_BINARY_DIR}/found-version "\${Vuverev_VERSION}")
set(CMAKE_CXX_STANDARD 20)
add_compile_options(-Wall -Wextra -Wpedantic -Werror)
add_executable(stem_shared main.cpp)
target_link_libraries(stem_shared PRIVATE Vuverev::vuverev)
add_executable(stem_static main.cpp)
target_link_libraries(stem_static PRIVATE Vuverev::vuverev_static)
EOF
cat >"$tmp/cpp/main.cpp" <<'EOF'
// Stems the lines of standard input with the algorithm named first; prints
// the version it was compiled with and the library's first.
#include <vuverev/stemmer.hpp>
#include <vuverev/version.h>

#include <iostream>
#include <string>

int main(int, char **argv) {
    vuverev::Stemmer stemmer(argv[1]);
    std::cout << VUVEREV_VERSION_STRING << ' ' << vk_version() << '\n';
    for (std::string word; std::getline(std::cin, word);) std::cout << stemmer.stem(word) << '\n';
    try {
        vuverev::Stemmer none("klingon");
    } catch (const std::invalid_argument &) {
        std::cout << "klingon not offered\n";
    }
}
EOF
expected_cpp="$version $version"$'\npojk\nflick\nklingon not offered'
if cmake -S "$tmp/cpp" -B "$tmp/cpp/build" -DCMAKE_PREFIX_PATH="$prefix" >"$tmp/cpp.log" 2>&1 &&
   cmake --build "$tmp/cpp/build" >>"$tmp/cpp.log" 2>&1; then
  pass
  same "find_package version" "$version" "$(cat "$tmp/cpp/build/found-version")"
  same "the package is the installed one" "$prefix/lib/cmake/Vuverev" \
    "$(sed -nE 's/^Vuverev_DIR:PATH=//p' "$tmp/cpp/build/CMakeCache.txt")"
  for program in stem_shared stem_static; do
    same "C++ program, $program" "$expected_cpp" \
      "$(printf 'pojkarna\nflickornas\n' | "$tmp/cpp/build/$program" swedish 2>&1)"
  done
  same "the shared program loads the installed library" "$libdir/libvuverev.so.$major" \
    "$(ldd "$tmp/cpp/build/stem_shared" | sed -nE 's/.*libvuverev\.so\.[0-9]+ => ([^ ]+) .*/\1/p')"
  if ldd "$tmp/cpp/build/stem_static" | grep -q libvuverev; then
    fail "the static program needs no libvuverev.so"
  else
    pass
  fi
else
  tail -n 30 "$tmp/cpp.log"
  fail "a C++ program built with find_package(Vuverev CONFIG)"
fi

# The version file refuses a version the package is not compatible with.
mkdir -p "$tmp/newer"
cat >"$tmp/newer/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(newer NONE)
find_package(Vuverev $((major + 1)).0 CONFIG REQUIRED)
EOF
if cmake -S "$tmp/newer" -B "$tmp/newer/build" -DCMAKE_PREFIX_PATH="$prefix" >"$tmp/newer.log" 2>&1; then
  fail "find_package(Vuverev $((major + 1)).0) is refused"
else
  check "find_package(Vuverev $((major + 1)).0) is refused for the version" \
    grep -qF "version: $version" "$tmp/newer.log"
fi

# ---- A C program through pkg-config --------------------------------------------------
export PKG_CONFIG_PATH=$libdir/pkgconfig
cat >"$tmp/stem.c" <<'EOF'
/* Stems "pojkarna" through a handle and through the variant's own functions;
 * prints the versions and both stems. */
#include <stdio.h>
#include <string.h>

#include <vuverev/api.h>
#include <vuverev/registry.h>
#include <vuverev/variants.h>
#include <vuverev/version.h>

int main(void) {
    const char word[] = "pojkarna";
    vk_stemmer *s = vk_stemmer_new("sv", NULL);
    if (s == NULL) return 1;
    const symbol *stem = vk_stemmer_stem(s, (const symbol *)word, (int)strlen(word));
    if (stem == NULL) return 1;
    printf("%s %s %d.%d.%d\n%.*s\n", VUVEREV_VERSION_STRING, vk_version(), VUVEREV_VERSION_MAJOR,
           VUVEREV_VERSION_MINOR, VUVEREV_VERSION_PATCH, vk_stemmer_length(s), (const char *)stem);
    vk_stemmer_delete(s);

    VK_env *z = swedish_UTF_8_create_env();
    if (z == NULL || VK_set_current(z, (int)strlen(word), (const symbol *)word) < 0 ||
        swedish_UTF_8_stem(z) < 0)
        return 1;
    printf("%.*s\n", z->limit, (const char *)z->text);
    swedish_UTF_8_close_env(z);
    return 0;
}
EOF
expected_c="$version $version $version"$'\npojk\npojk'
same "pkg-config --modversion" "$version" "$(pkg-config --modversion vuverev 2>&1)"
# shellcheck disable=SC2046  # the flags are words
if cc -std=c11 -Wall -Wextra -Wpedantic -Werror $(pkg-config --cflags vuverev) "$tmp/stem.c" \
      $(pkg-config --libs vuverev) -o "$tmp/stem_c" 2>"$tmp/c.log"; then
  same "C program, shared" "$expected_c" "$(LD_LIBRARY_PATH=$libdir "$tmp/stem_c" 2>&1)"
else
  cat "$tmp/c.log"; fail "a C program built with pkg-config --cflags --libs vuverev"
fi
# shellcheck disable=SC2046
if cc -std=c11 -static $(pkg-config --cflags vuverev) "$tmp/stem.c" \
      $(pkg-config --libs --static vuverev) -o "$tmp/stem_c_static" 2>"$tmp/c.log"; then
  same "C program, static" "$expected_c" "$("$tmp/stem_c_static" 2>&1)"
else
  cat "$tmp/c.log"; fail "a static C program built with pkg-config --static"
fi

# Staged for packaging, the files name the prefix, not the staging directory.
if DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr/local >/dev/null 2>&1; then
  same "vuverev.pc installed with DESTDIR" "prefix=/usr/local" \
    "$(grep '^prefix=' "$tmp/stage/usr/local/lib/pkgconfig/vuverev.pc")"
else
  fail "cmake --install with DESTDIR"
fi

finish
