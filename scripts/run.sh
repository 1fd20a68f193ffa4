#!/usr/bin/env bash
# Installs what is missing, builds, lays out a ready working folder in run/ and starts tavvikard there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
work=$root/run
mkdir -p "$work"
# Settings that load the sample plug-in first, and the sample plug-in itself; a user's own changes stay.
cp -rn "$root/tests/fixtures/workfolder/." "$work/"
mkdir -p "$work/plugins"
cp -rn "$root/tests/fixtures/plugins/Quillmoor" "$work/plugins/"
cd "$work"
exec "$root/build/tavvikard"
