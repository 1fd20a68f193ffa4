#!/usr/bin/env bash
# Fails on an include that runs upward against the subsystems' dependency order: the order of
# TAVVIKARD_SUBSYSTEMS in cmake/Subsystems.cmake, lowest first, with the program's wiring (app/)
# on top. A file of src/<folder>/ includes headers of its own folder and of the folders below it,
# each named "<folder>/<header>". A lower folder reaches a higher one only through a hook table of
# its own (core/Hooks.h).
# Fails as well on a member defined outside the library that declares it: a definition at namespace
# scope of "Class::Name" (a function, constructor, operator, static data member or nested class,
# a specialisation too, however indented) in a file of src/<folder>/, where Class is defined in
# another folder. A higher library that must act on a lower object offers a free function of its
# own instead. Declarations are read by scripts/cxx-facts.awk.
# Fails as well on a name private to a source file (of an unnamed namespace, static, const, a type
# or alias of the file, a macro left defined) that another source file of the same library has
# too: a library's sources are compiled several to a unit.
# Fails as well on a library that lists one above it among the libraries it calls
# (TAVVIKARD_CALLS_<library> in cmake/Subsystems.cmake), app/ excepted, unless the call is one of
# the known upward calls below (none today); a known call that is no longer listed fails too, so
# that the list only shrinks.
# Fails as well on a widget class defined in a library below screens/ (ui/ itself excepted): a
# class derived at any depth from ui/'s ObjectClass, or one that takes the window's keys or mouse
# as a widget does, and those derived from it; the ones that remain are listed below with their
# reason. And on a file of such a library that names a widget: a class derived from ObjectClass, or
# a pointer group or the accessor of the screens' widget pointers or of the widget layer's part of
# them (a class of screens/*Widgets.h or of ui/ToolkitWindows.h, GetWidgets, GetToolkitWindows,
# such a header's include). Widgets take the values they show from the screens that refresh them.
# The libraries still naming widgets are listed below. A listed class or library that is done
# fails too in the tree's own sources, so that the lists only shrink.
# Usage: check-layers.sh [source folder, default src/ of the tree]
set -euo pipefail

# Upward calls that remain, as "<caller>:<callee>".
known_upward=""
# Libraries below screens/ that still name widgets.
known_widget_users=""
# The widget layer's base of every widget (ui/widgets/Object.h).
widget_base=ObjectClass
# Widget classes defined below screens/ that remain, as "<folder>:<class>": the table's views. A
# thin widget of screens/ (screens/tableview/ViewWidgets.h) shows each, gives it the widget's rectangle as its
# frame and passes it the window's keys and mouse; they stay in table/ until the views move up to
# the screens. One no longer defined there fails too in the tree's own sources, so that the list
# only shrinks.
known_widget_classes="table:TableViewportClass table:ZoneViewportClass table:RevealedViewportClass"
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

# What the headers and sources declare, read by their tokens (scripts/cxx-facts.awk).
facts=$(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | LC_ALL=C sort |
  xargs -r awk -v src="${src%/}/" -f "$root/scripts/cxx-facts.awk")

# Members defined outside the folder that declares their class: every definition at namespace
# scope of a name qualified by a class (functions, constructors, operators, static data, nested
# classes, specialisations), judged by the folders that define a class of that name.
echo "$facts" | awk '
    function folder_of(file) { return substr(file, 1, index(file, "/") - 1) }
    BEGIN { bad = 0; n = 0 }
    $1 == "C" {
      folder = "src/" folder_of($2) "/"
      if (!($4 in home))
        home[$4] = folder
      else if (index(home[$4] ", ", folder ", ") == 0)
        home[$4] = home[$4] ", " folder
      next
    }
    $1 == "M" {
      n++
      where[n] = "src/" $2 ":" $3
      at[n] = folder_of($2)
      class[n] = $4
      member[n] = $5
      for (i = 6; i <= NF; ++i)
        member[n] = member[n] " " $i
    }
    END {
      # Every class is known before any definition is judged.
      for (i = 1; i <= n; ++i) {
        if (!(class[i] in home) || index(home[class[i]] ", ", "src/" at[i] "/, ") > 0)
          continue
        print where[i] ": " member[i] " is defined in src/" at[i] "/, but " class[i] " is declared in " home[class[i]]
        bad = 1
      }
      if (bad)
        print "Define each member in the library that declares it; a higher library offers a free function of its own."
      exit bad
    }' || status=1

# Names private to a source file that another file of its library has too. A library's sources
# are compiled several to a unit (CMAKE_UNITY_BUILD), and which of them share a unit follows from
# the list of files: two files' unnamed-namespace, static or const names of the same scope must
# differ, whether they share a unit today or not. Each program's main is compiled alone. Aliases
# of one thing may repeat.
mains=$(sed -n 's|^set(TAVVIKARD_MAIN_[^ ]* ${CMAKE_SOURCE_DIR}/src/\(.*\))$|\1|p' "$root/cmake/Subsystems.cmake")
echo "$facts" | awk -v mains="$(echo $mains)" '
    BEGIN {
      n = split(mains, names, " ")
      for (i = 1; i <= n; ++i)
        alone[names[i]] = 1
      bad = 0
    }
    $1 == "P" {
      unit = ($2 in alone) ? $2 : substr($2, 1, index($2, "/") - 1)
      key = unit SUBSEP $4
      if ((key SUBSEP $2) in seen)
        next
      seen[key SUBSEP $2] = 1
      count[key]++
      where[key, count[key]] = "src/" $2 ":" $3
      kind[key, count[key]] = $5
      for (i = 6; i <= NF; ++i)
        kind[key, count[key]] = kind[key, count[key]] " " $i
      name[key] = $4
    }
    END {
      for (key in count) {
        if (count[key] < 2)
          continue
        same = kind[key, 1] ~ /^alias=/
        for (i = 2; i <= count[key]; ++i)
          if (kind[key, i] != kind[key, 1])
            same = 0
        if (same)
          continue
        for (i = 2; i <= count[key]; ++i)
          lines[++m] = where[key, i] ": " name[key] " is private to this file and to " where[key, 1] " of the same library"
        bad = 1
      }
      # In file order, whatever order the names came in.
      for (i = 1; i <= m; ++i)
        for (j = i + 1; j <= m; ++j)
          if (lines[j] < lines[i]) {
            t = lines[i]; lines[i] = lines[j]; lines[j] = t
          }
      for (i = 1; i <= m; ++i)
        print lines[i]
      if (bad)
        print "A library\047s sources are compiled several to a unit: names private to a file differ from the other files\047."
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
# Widget classes: the widget layer's base and the classes derived from it at any depth; and the
# classes that take the window's keys or mouse as a widget does (a member On<Key|Mouse|SpecialKey>...),
# with those derived from them.
derived_from() {
  echo "$facts" | awk -v roots="$1" '
    $1 == "B" { n++; child[n] = $2; parent[n] = $3 }
    END {
      k = split(roots, names, " ")
      for (i = 1; i <= k; ++i)
        found[names[i]] = 1
      do {
        grew = 0
        for (i = 1; i <= n; ++i)
          if ((parent[i] in found) && !(child[i] in found)) {
            found[child[i]] = 1
            grew = 1
          }
      } while (grew)
      for (name in found)
        print name
    }' | LC_ALL=C sort
}
widget_types=$(derived_from "$widget_base")
event_types=$(derived_from "$(echo "$facts" | awk '$1 == "E" { print $4 }' | LC_ALL=C sort -u | tr '\n' ' ')")

# Widget classes defined below screens/ (ui/ excepted).
below_screens=$(echo "$order" | sed 's/ screens.*//; s/\bui\b//')
echo "$facts" | awk -v below="$below_screens" -v base="$widget_base" -v known="$known_widget_classes" \
    -v widgets="$(echo $widget_types)" -v takers="$(echo $event_types)" -v own_tree="$([ "$src" = "$root/src" ] && echo 1)" '
    BEGIN {
      n = split(below, names, " ")
      for (i = 1; i <= n; ++i)
        lower[names[i]] = 1
      n = split(widgets, names, " ")
      for (i = 1; i <= n; ++i)
        why[names[i]] = "it derives from " base
      n = split(takers, names, " ")
      for (i = 1; i <= n; ++i)
        if (!(names[i] in why))
          why[names[i]] = "it takes the window\047s keys or mouse"
      n = split(known, names, " ")
      for (i = 1; i <= n; ++i)
        allowed[names[i]] = 1
      bad = 0
    }
    $1 == "C" && ($4 in why) {
      folder = substr($2, 1, index($2, "/") - 1)
      if (!(folder in lower))
        next
      if ((folder ":" $4) in allowed) {
        listed[folder ":" $4] = 1
        next
      }
      print "src/" $2 ":" $3 ": " $4 " is a widget class (" why[$4] "), but " folder "/ lies below screens/"
      bad = 1
    }
    END {
      for (pair in allowed)
        if (own_tree && !(pair in listed)) {
          print "scripts/check-layers.sh: the known widget class " pair " is gone; take it off the list"
          bad = 1
        }
      if (bad)
        print "Widget classes live in ui/ and screens/; the libraries below give them values to show."
      exit bad
    }' || status=1

# Widgets named below screens/: a widget class, or a pointer group of the screens or of the widget
# layer. Defined groups only: a header there may name another library's struct ahead of use.
widget_groups=$(echo "$facts" | awk '$1 == "C" && ($2 ~ /^screens\/([A-Za-z_]+\/)?[A-Za-z_]*Widgets\.h$/ || $2 == "ui/ToolkitWindows.h") { print $4 }')
widget_words="\\b($(echo $widget_types $widget_groups GetWidgets GetToolkitWindows | tr ' ' '|'))\\b"
widget_words="$widget_words|screens/([A-Za-z_]+/)?[A-Za-z_]*Widgets\\.h|ui/ToolkitWindows\\.h"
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
