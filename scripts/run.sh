#!/usr/bin/env bash
# Installs what is missing, builds, lays out a ready working folder in run/ and starts tavvikard there.
# The earlier build's own ready folder, run-2011/, is laid out beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
work=$root/run
bash "$root/scripts/layout-run-folder.sh" "$work"
bash "$root/scripts/layout-run-folder.sh" "$root/run-2011" 2011
cd "$work"
exec "$root/build/tavvikard"
