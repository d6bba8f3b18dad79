#!/usr/bin/env bash
# The main job: set up the machine if needed, build the release tree if
# needed, and run the command-line stemmer with the arguments given, e.g.
#   bash scripts/stem.sh -l english words.txt
#   echo running | bash scripts/stem.sh -l en
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" >&2
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-release" -j "$(nproc)" --target vuverev_cli >/dev/null
exec "$root/build-release/vuverev" "$@"
