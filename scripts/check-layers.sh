#!/usr/bin/env bash
# Fails on an include that runs upward against the subsystems' dependency order: the order of
# TAVVIKARD_SUBSYSTEMS in cmake/Subsystems.cmake, lowest first, with the program's wiring (app/)
# on top. A file of src/<folder>/ includes headers of its own folder and of the folders below it,
# each named "<folder>/<header>". A lower folder reaches a higher one only through a services
# header of its own (a <...>Services.h that the higher owner includes to define what it declares).
# Usage: check-layers.sh [source folder, default src/ of the tree]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-$root/src}
order=$(sed -n 's/^set(TAVVIKARD_SUBSYSTEMS \(.*\))$/\1/p' "$root/cmake/Subsystems.cmake")
if [ -z "$order" ]; then
  echo "check-layers: no TAVVIKARD_SUBSYSTEMS line in cmake/Subsystems.cmake" >&2
  exit 2
fi

grep -rnE --include='*.h' --include='*.cpp' --include='*.c' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" |
  awk -v order="$order" -v src="${src%/}/" '
    BEGIN {
      n = split(order, names, " ")
      for (i = 1; i <= n; ++i)
        rank[names[i]] = i
      bad = 0
    }
    {
      # path:line:text, the path below the source folder.
      colon = index($0, ":")
      path = substr($0, 1, colon - 1)
      rest = substr($0, colon + 1)
      line = substr(rest, 1, index(rest, ":") - 1)
      split(rest, quoted, "\"")
      header = quoted[2]
      file = substr(path, length(src) + 1)
      own = substr(file, 1, index(file, "/") - 1)
      folder = index(header, "/") > 0 ? substr(header, 1, index(header, "/") - 1) : ""
      where = "src/" file ":" line
      if (!(own in rank)) {
        print where ": src/" own "/ is not in the subsystem order"
        bad = 1
      } else if (!(folder in rank)) {
        print where ": \"" header "\" does not name a subsystem folder"
        bad = 1
      } else if (rank[folder] > rank[own]) {
        print where ": " own "/ includes " header ", but " folder "/ lies above " own "/"
        bad = 1
      }
    }
    END {
      if (bad)
        print "Includes must point down the order: " order
      exit bad
    }'
