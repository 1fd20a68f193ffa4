#!/usr/bin/env bash
# Lays out a ready working folder in the folder given: settings that load the sample plug-in
# first, and the sample plug-in itself. Files already there (a user's own changes) stay.
# With "2011" after the folder it is laid out for tavvikard-2011, which reads only keyword-form
# plug-ins: its settings load the keyword-form sample plug-in instead. The two programs keep their
# settings in the same files, each writing back only its own keys, so each gets a folder of its own.
# "--name NAME" names the folder's player (2 to 20 letters, digits, blanks, '-' or '_'): players who
# meet in a lobby or a game need names of their own. "--server PORT" makes the folder a lobby
# server's: bootserver.txt holds the port, and the player is "Host", the one name under which a
# lobby server lets its own player in first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    echo "usage: $0 FOLDER [2011] [--name NAME | --server PORT]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
work=$1
shift
edition=
name=
port=
while [ $# -gt 0 ]; do
    case $1 in
    2011) edition=2011 ;;
    --name) [ $# -ge 2 ] || usage; name=$2; shift ;;
    --server) [ $# -ge 2 ] || usage; port=$2; shift ;;
    *) usage ;;
    esac
    shift
done
if [ -n "$name" ] && [ -n "$port" ]; then
    echo "$0: a lobby server's player is always named Host" >&2
    exit 2
fi
if [ -n "$name" ] && ! [[ $name =~ ^[A-Za-z0-9\ _-]{2,20}$ ]]; then
    echo "$0: a player name has 2 to 20 letters, digits, blanks, '-' or '_'" >&2
    exit 2
fi
if [ -n "$port" ] && ! { [[ $port =~ ^[0-9]{1,5}$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ]; }; then
    echo "$0: the port is a number from 1 to 65535" >&2
    exit 2
fi
mkdir -p "$work/plugins"
# secure/ keeps the player's account password once he puts it there: the folder and the files
# made there now are his alone, while a mode already set (his own choice) stays.
copy_private() {
    (umask 077 && mkdir -p "$work/secure" && cp -n "$@" "$work/secure/")
}
if [ "$edition" = 2011 ]; then
    copy_private "$root/tests/fixtures/workfolder-2011/secure/"* "$root/tests/fixtures/workfolder/secure/PlayerProfile.txt"
    cp -rn "$root/tests/fixtures/workfolder-2011/." "$work/"
    cp -rn "$root/tests/fixtures/workfolder/images" "$work/"
    cp -rn "$root/tests/fixtures/workfolder/skins" "$work/"
    cp -rn "$root/tests/fixtures/plugins-keyword/Pebblewick" "$work/plugins/"
else
    copy_private "$root/tests/fixtures/workfolder/secure/"*
    cp -rn "$root/tests/fixtures/workfolder/." "$work/"
    cp -rn "$root/tests/fixtures/plugins/Quillmoor" "$work/plugins/"
fi
if [ -n "$port" ]; then
    printf '%s\r\n' "$port" >"$work/bootserver.txt"
    name=Host
fi
if [ -n "$name" ]; then
    profile=$work/secure/PlayerProfile.txt
    sed -i "s/^PLAYERPROFILENAME:.*\$/PLAYERPROFILENAME:$name\\r/" "$profile"
fi
