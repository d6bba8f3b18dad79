#!/usr/bin/env bash
# The public headers have one spelling, inside the tree as for an installed
# library: #include <vuverev/NAME.h>.  They are the files that the links in
# include/vuverev/ point to; this script finds every #include in the tree's
# sources (C and C++ files, and C programs written out by the scripts) that
# reaches one of them any other way, e.g. "registry/registry.h" or "api.h"
# from engine/, and prints it as FILE:LINE.
#
#   scripts/check-includes.sh          exit status 1 when there is one
#   scripts/check-includes.sh --fix    rewrite them to <vuverev/NAME.h>
#
# The internal headers (engine/routine.h, engine/ops.h, ...) keep their
# "engine/..." spelling and are not affected.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fix=0
[ "${1:-}" = "--fix" ] && fix=1

# Real path of each public header -> its name under include/vuverev/.
declare -A public
for link in include/vuverev/*; do
  [ -L "$link" ] || continue
  public[$(realpath "$link")]=$(basename "$link")
done
if [ ${#public[@]} -eq 0 ]; then
  echo "check-includes: no public headers in include/vuverev/" >&2
  exit 2
fi

# The tree's sources: tracked files and new ones not yet added, never the
# build directories or include/ itself.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard -- \
            '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' '*.sh' | grep -v '^include/' || true)
else
  files=$(find . \( -path './build*' -o -path ./include \) -prune -o -type f \
            \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.sh' \) \
            -print | sed 's|^\./||')
fi

bad=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  dir=$(dirname "$file")
  while IFS=: read -r line text; do
    name=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/' <<<"$text")
    case $name in vuverev/*) continue ;; esac
    # Where the compiler could find it: beside the file, or from the root.
    for candidate in "$dir/$name" "$name"; do
      [ -f "$candidate" ] || continue
      target=${public[$(realpath "$candidate")]:-}
      [ -n "$target" ] || continue
      echo "$file:$line: #include of $name; write #include <vuverev/$target>"
      bad=$((bad + 1))
      if [ "$fix" -eq 1 ]; then
        sed -i -E "${line}s|#([[:space:]]*)include([[:space:]]*)[\"<][^\">]+[\">]|#\\1include\\2<vuverev/$target>|" "$file"
      fi
      break
    done
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$file" || true)
done <<<"$files"

if [ "$bad" -gt 0 ] && [ "$fix" -eq 0 ]; then
  echo "check-includes: $bad include(s) of a public header not spelled <vuverev/NAME.h> (scripts/check-includes.sh --fix rewrites them)"
  exit 1
fi
[ "$fix" -eq 1 ] && [ "$bad" -gt 0 ] && echo "check-includes: rewrote $bad include(s)"
exit 0
