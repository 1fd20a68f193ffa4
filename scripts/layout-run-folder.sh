#!/usr/bin/env bash
# Lays out a ready working folder in the folder given: settings that load the sample plug-in
# first, and the sample plug-in itself. Files already there (a user's own changes) stay.
# With "2011" after the folder it is laid out for tavvikard-2011, which reads only keyword-form
# plug-ins: its settings load the keyword-form sample plug-in instead. The two programs keep their
# settings in the same files, each writing back only its own keys, so each gets a folder of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$1
edition=${2:-}
if [ -n "$edition" ] && [ "$edition" != 2011 ]; then
    echo "usage: $0 FOLDER [2011]" >&2
    exit 2
fi
mkdir -p "$work/plugins"
if [ "$edition" = 2011 ]; then
    cp -rn "$root/tests/fixtures/workfolder-2011/." "$work/"
    cp -rn "$root/tests/fixtures/workfolder/images" "$work/"
    cp -rn "$root/tests/fixtures/workfolder/skins" "$work/"
    cp -n "$root/tests/fixtures/workfolder/secure/PlayerProfile.txt" "$work/secure/"
    cp -rn "$root/tests/fixtures/plugins-keyword/Pebblewick" "$work/plugins/"
else
    cp -rn "$root/tests/fixtures/workfolder/." "$work/"
    cp -rn "$root/tests/fixtures/plugins/Quillmoor" "$work/plugins/"
fi
