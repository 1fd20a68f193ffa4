#!/usr/bin/env bash
# Fails on an include that runs upward against the subsystems' dependency order: the order of
# TAVVIKARD_SUBSYSTEMS in cmake/Subsystems.cmake, lowest first, with the program's wiring (app/)
# on top. A file of src/<folder>/ includes headers of its own folder and of the folders below it,
# each named "<folder>/<header>". A lower folder reaches a higher one only through a hook table of
# its own (core/Hooks.h).
# Fails as well on a member defined outside the library that declares it: a definition
# "Class::Name(" in a file of src/<folder>/, where Class is declared in a header of another folder.
# A higher library that must act on a lower object offers a free function of its own instead.
# Fails as well on a library that lists one above it among the libraries it calls
# (TAVVIKARD_CALLS_<library> in cmake/Subsystems.cmake), app/ excepted, unless the call is one of
# the known upward calls below (none today); a known call that is no longer listed fails too, so
# that the list only shrinks.
# Fails as well on a file of a library below screens/ (ui/ itself excepted) that names a widget:
# a class of ui/ derived from ObjectClass, or a pointer group or the accessor of the screens'
# widget pointers or of the widget layer's part of them (a struct of screens/*Widgets.h or of
# ui/ToolkitWindows.h, GetWidgets, GetToolkitWindows, such a header's include). Widgets take
# the values they show from the screens that refresh them. The libraries still naming widgets are
# listed below; one that no longer does fails too in the tree's own sources, so that the list only
# shrinks.
# Usage: check-layers.sh [source folder, default src/ of the tree]
set -euo pipefail

# Upward calls that remain, as "<caller>:<callee>".
known_upward=""
# Libraries below screens/ that still name widgets.
known_widget_users=""
root=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-$root/src}
order=$(sed -n 's/^set(TAVVIKARD_SUBSYSTEMS \(.*\))$/\1/p' "$root/cmake/Subsystems.cmake")
if [ -z "$order" ]; then
  echo "check-layers: no TAVVIKARD_SUBSYSTEMS line in cmake/Subsystems.cmake" >&2
  exit 2
fi

status=0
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
    }' || status=1

# Members defined outside the folder whose header declares their class. Class declarations are
# read from the headers ("class Name" or "struct Name" with a body, not a forward declaration);
# a definition is a line that starts at the margin with "[type] Class::Name(" before any "(", "=",
# ";" or ",". Names of namespaces and of classes local to a source file are not in the table.
{
  grep -rnE --include='*.h' \
    '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*([[:space:]]+final)?[[:space:]]*(:[^;]*)?(\{.*)?$' \
    "$src" | sed 's/^/D:/'
  grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
    '^[^[:space:]/#].*::[[:space:]]*(~?[A-Za-z_][A-Za-z0-9_]*|operator[^(]*)[[:space:]]*\(' "$src" | sed 's/^/U:/'
} | awk -v src="${src%/}/" '
    # Splits "kind:path:line:text" into path, line and text; folder gets the first folder of the path.
    function split_line(entry) {
      entry = substr(entry, 3)
      colon = index(entry, ":")
      path = substr(entry, 1, colon - 1)
      entry = substr(entry, colon + 1)
      line = substr(entry, 1, index(entry, ":") - 1)
      text = substr(entry, index(entry, ":") + 1)
      file = substr(path, length(src) + 1)
      folder = substr(file, 1, index(file, "/") - 1)
    }
    BEGIN { bad = 0; n = 0 }
    /^D:/ {
      split_line($0)
      if (text ~ /;[[:space:]]*$/ && text !~ /\{/)
        next
      sub(/^[[:space:]]*(class|struct)[[:space:]]+/, "", text)
      match(text, /^[A-Za-z_][A-Za-z0-9_]*/)
      name = substr(text, 1, RLENGTH)
      declared = name in home ? home[name] ", " : ""
      home[name] = declared "src/" folder "/"
      next
    }
    {
      split_line($0)
      head = substr(text, 1, index(text, "(") - 1)
      if (head ~ /[=;,]/ || head ~ /^(return|if|for|while|switch)[^A-Za-z0-9_]/)
        next
      if (!match(head, /[A-Za-z_][A-Za-z0-9_]*(<[^>]*>)?::[[:space:]]*(~?[A-Za-z_][A-Za-z0-9_]*|operator.*)[[:space:]]*$/))
        next
      member = substr(head, RSTART, RLENGTH)
      sub(/[[:space:]]+$/, "", member)
      class = member
      sub(/(<[^>]*>)?::.*/, "", class)
      n++
      defs[n, "where"] = "src/" file ":" line
      defs[n, "folder"] = folder
      defs[n, "class"] = class
      defs[n, "member"] = member
    }
    END {
      # The headers are all read before any definition is judged.
      for (i = 1; i <= n; ++i) {
        class = defs[i, "class"]
        if (!(class in home) || index(home[class], "src/" defs[i, "folder"] "/") > 0)
          continue
        print defs[i, "where"] ": " defs[i, "member"] " is defined in src/" defs[i, "folder"] "/, but " class " is declared in " home[class]
        bad = 1
      }
      if (bad)
        print "Define each member in the library that declares it; a higher library offers a free function of its own."
      exit bad
    }' || status=1

# The libraries each library calls, against the order.
grep -E '^set\(TAVVIKARD_CALLS_' "$root/cmake/Subsystems.cmake" |
  awk -v order="$order" -v known="$known_upward" '
    BEGIN {
      n = split(order, names, " ")
      for (i = 1; i <= n; ++i)
        rank[names[i]] = i
      k = split(known, pairs, " ")
      for (i = 1; i <= k; ++i)
        allowed[pairs[i]] = 1
      bad = 0
    }
    {
      line = $0
      sub(/^set\(TAVVIKARD_CALLS_/, "", line)
      sub(/\).*$/, "", line)
      m = split(line, words, " ")
      caller = words[1]
      if (caller == "app")
        next
      if (!(caller in rank)) {
        print "cmake/Subsystems.cmake: TAVVIKARD_CALLS_" caller " names no subsystem"
        bad = 1
        next
      }
      for (i = 2; i <= m; ++i) {
        callee = words[i]
        if (!(callee in rank)) {
          print "cmake/Subsystems.cmake: " caller " calls " callee ", which is no subsystem"
          bad = 1
        } else if (rank[callee] > rank[caller]) {
          if ((caller ":" callee) in allowed)
            listed[caller ":" callee] = 1
          else {
            print "cmake/Subsystems.cmake: " caller " calls " callee ", which lies above it"
            bad = 1
          }
        }
      }
    }
    END {
      for (pair in allowed)
        if (!(pair in listed)) {
          print "scripts/check-layers.sh: the known upward call " pair " is gone; take it off the list"
          bad = 1
        }
      if (bad)
        print "Libraries must call down the order: " order
      exit bad
    }' || status=1
# Widgets named below screens/.
widget_types=$({ cat "$src"/ui/*.h 2>/dev/null || true; } | awk '
    # Classes of ui/ that derive, at any depth, from ObjectClass.
    match($0, /^class [A-Za-z_][A-Za-z0-9_]*( final)? : public [A-Za-z_][A-Za-z0-9_]*/) {
      n = split(substr($0, RSTART, RLENGTH), words, " ")
      base[words[2]] = words[n]
    }
    END {
      for (name in base) {
        for (up = name; up in base && up != "ObjectClass"; up = base[up])
          ;
        if (up == "ObjectClass")
          print name
      }
      print "ObjectClass"
    }')
# Defined groups only: a header there may name another library's struct ahead of use.
widget_groups=$({ cat "$src"/screens/*Widgets.h "$src"/ui/ToolkitWindows.h 2>/dev/null || true; } |
  sed -n 's/^struct \([A-Za-z_][A-Za-z0-9_]*\)[^;]*$/\1/p')
widget_words="\\b($(echo $widget_types $widget_groups GetWidgets GetToolkitWindows | tr ' ' '|'))\\b"
widget_words="$widget_words|screens/[A-Za-z_]*Widgets\\.h|ui/ToolkitWindows\\.h"
for lib in $(echo "$order" | sed 's/ screens.*//'); do
  [ "$lib" = ui ] && continue
  [ -d "$src/$lib" ] || continue
  found=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "$widget_words" "$src/$lib" || true)
  case " $known_widget_users " in
    *" $lib "*)
      # Only the tree's own sources tell that a listed library is done.
      if [ -z "$found" ] && [ "$src" = "$root/src" ]; then
        echo "scripts/check-layers.sh: $lib/ names no widget any more; take it off known_widget_users"
        status=1
      fi ;;
    *)
      if [ -n "$found" ]; then
        echo "$found" | sed "s|^${src%/}/|src/|; s|\$|  <- a widget below screens/|"
        echo "Widgets take their values from the screens; $lib/ names none."
        status=1
      fi ;;
  esac
done
exit $status
