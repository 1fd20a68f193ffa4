#!/usr/bin/env bash
# Installs what is missing, builds the two programs (and the earlier build's traversal server), lays out a ready working folder in run/ and
# starts tavvikard there.
# The legacy build's own ready folder, run-2011/, is laid out beside it.
#   --name NAME    a player of that name, in run-NAME/ (players who meet need names of their own)
#   --server PORT  a lobby server on that port, in run-server/ (its player is "Host")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/run
options=()
case ${1:-} in
"") ;;
--name) [ $# -eq 2 ] && work=$root/run-$2 && options=("$@") ;;
--server) [ $# -eq 2 ] && work=$root/run-server && options=("$@") ;;
esac
if [ $# -gt 0 ] && [ ${#options[@]} -eq 0 ]; then
    echo "usage: $0 [--name NAME | --server PORT]" >&2
    exit 2
fi
bash "$root/scripts/layout-run-folder.sh" "$work" "${options[@]}"
bash "$root/scripts/layout-run-folder.sh" "$root/run-2011" 2011
bash "$root/scripts/setup.sh"
# Only the two programs and the earlier build's traversal server: scripts/test.sh builds the tests
# and benchmarks in the same tree.
bash "$root/scripts/build.sh" "$root/build" --target tavvikard tavvikard-2011 nat-test-server
cd "$work"
exec "$root/build/tavvikard"
