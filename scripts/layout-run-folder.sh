#!/usr/bin/env bash
# Lays out a ready working folder in the folder given: settings that load the sample plug-in
# first, and the sample plug-in itself. Files already there (a user's own changes) stay.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$1
mkdir -p "$work/plugins"
cp -rn "$root/tests/fixtures/workfolder/." "$work/"
cp -rn "$root/tests/fixtures/plugins/Quillmoor" "$work/plugins/"
