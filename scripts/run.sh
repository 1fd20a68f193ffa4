#!/usr/bin/env bash
# Installs what is missing, builds, lays out a ready working folder in run/ and starts tavvikard there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
work=$root/run
bash "$root/scripts/layout-run-folder.sh" "$work"
cd "$work"
exec "$root/build/tavvikard"
