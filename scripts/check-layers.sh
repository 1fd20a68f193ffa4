#!/usr/bin/env bash
# Holds the sources to the folder rules. Each folder of src/, sub-folders too, says in its
# README.md what its files may include, on one line:
#   May include: platform/, core/ and ui/.
# (or "May include: no other folder."): the folders named, each with its sub-folders, besides the
# file's own folder and those below it. A line "<file> may also include: legacy/." adds to one
# file's list, and "May define widget classes: A and B." names the widget classes a library below
# screens/ still defines. A folder's lines name only folders of its library and of the libraries
# below it in the order of TAVVIKARD_SUBSYSTEMS (cmake/Subsystems.cmake, lowest first); a
# sub-folder's, only libraries that its library's README names. The build links each library to the
# libraries its README names, so the lines are the one home of the rule.
# Fails on an include outside those lines, and on a folder without such a line.
# Fails as well on a member defined outside the library that declares it: a definition at namespace
# scope of "Class::Name" (a function, constructor, operator, static data member or nested class,
# a specialisation too, however indented, through an alias of the class, in any branch of an #if
# or by a macro) in a file of src/<folder>/, where Class is defined in another folder. A higher
# library that must act on a lower object offers a free function of its own instead. Declarations
# are read by scripts/cxx-facts.awk.
# Fails as well on a name private to a source file (of an unnamed namespace, static, const, a type
# or alias of the file, a macro left defined) that another source file of the same library has
# too, or that a header of the library gives every file including it (a name or a macro), or that
# another source of the library declares for the whole program (a function or variable in no
# header): a library's sources are compiled several to a unit.
# Fails as well on a widget class defined in a library below screens/ (ui/ itself excepted): a
# class derived at any depth from ui/'s ObjectClass, or one that takes the window's keys or mouse
# as a widget does, and those derived from it, named or not; the ones that remain are listed in
# their folder's README, and a class derived from a base of theirs is a widget class too. And on a
# file of such a library that names a widget: a class derived from ObjectClass, or a pointer group
# or the accessor of the screens' widget pointers or of the widget layer's part of them (a class
# of screens/*Widgets.h or of ui/ToolkitWindows.h, GetWidgets, GetToolkitWindows, such a header's
# include). Widgets take the values they show from the screens that refresh them. A listed class
# that is no longer defined fails too, so that the lists only shrink.
# Usage: check-layers.sh [source folder, default src/ of the tree]
set -euo pipefail

# The widget layer's base of every widget (ui/widgets/Object.h).
widget_base=ObjectClass
root=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-$root/src}
src=${src%/}
order=$(sed -n 's/^set(TAVVIKARD_SUBSYSTEMS \(.*\))$/\1/p' "$root/cmake/Subsystems.cmake")
if [ -z "$order" ]; then
  echo "check-layers: no TAVVIKARD_SUBSYSTEMS line in cmake/Subsystems.cmake" >&2
  exit 2
fi

status=0
sources=$(cd "$src" && find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sed 's|^\./||' | LC_ALL=C sort)

# The folder rules, one a line: "R <folder> <folder it may include>...", "X <file> <folder>..."
# for a file's own additions, "W <folder> <class>..." for its widget classes; or the faults found
# in them, each a line of its own.
rules=$(cd "$src" && find . -name README.md | sed 's|^\./||' | LC_ALL=C sort |
  xargs -r awk -v order="$order" -v sources="$(echo "$sources" | tr '\n' ' ')" '
    function fault(text) {
      print text
      bad = 1
    }
    # The folders of a "May include:" list, space-separated; "" for none, "?" after a fault.
    function folders(list, readme, folder,    items, n, i, item, out, lib, own) {
      sub(/[ \t]*\.?[ \t]*$/, "", list)
      sub(/^[ \t]*/, "", list)
      if (list == "no other folder")
        return ""
      gsub(/ and /, ", ", list)
      n = split(list, items, /[ \t]*,[ \t]*/)
      out = ""
      own = folder
      sub(/\/.*/, "", own)
      for (i = 1; i <= n; ++i) {
        item = items[i]
        if (item !~ /^[a-z0-9_]+(\/[a-z0-9_]+)*\/$/) {
          fault("src/" readme ": \"" item "\" is no folder: write each as name/, the last after \"and\"")
          return "?"
        }
        item = substr(item, 1, length(item) - 1)
        lib = item
        sub(/\/.*/, "", lib)
        if (!(lib in rank)) {
          fault("src/" readme ": " item "/ is not in the subsystem order: " order)
          return "?"
        }
        if (item != lib && !(item in known_folder)) {
          fault("src/" readme ": " item "/ holds no source")
          return "?"
        }
        if (rank[lib] > rank[own]) {
          fault("src/" readme ": " folder "/ may include " item "/, but " lib "/ lies above " own "/ in the order: " order)
          return "?"
        }
        out = out " " item
      }
      return substr(out, 2)
    }
    BEGIN {
      n = split(order, names, " ")
      for (i = 1; i <= n; ++i)
        rank[names[i]] = i
      n = split(sources, files, " ")
      for (i = 1; i <= n; ++i) {
        known_file[files[i]] = 1
        dir = files[i]
        while (sub(/\/[^\/]*$/, "", dir))
          known_folder[dir] = 1
      }
      bad = 0
    }
    FNR == 1 {
      readme = FILENAME
      folder = readme
      sub(/\/README\.md$/, "", folder)
      lib = folder
      sub(/\/.*/, "", lib)
      if (!(lib in rank))
        fault("src/" readme ": " lib "/ is not in the subsystem order: " order)
      readmes[folder] = readme
    }
    !(lib in rank) { next }
    /^May include:/ {
      list = folders(substr($0, 13), readme, folder)
      if (list != "?") {
        print "R", folder, list
        allows[folder] = list
      }
      has_rule[folder] = 1
      next
    }
    /^[A-Za-z0-9_.]+ may also include:/ {
      name = substr($0, 1, index($0, " ") - 1)
      if (!((folder "/" name) in known_file))
        fault("src/" readme ": " name " is no file of " folder "/")
      list = folders(substr($0, index($0, ":") + 1), readme, folder)
      if (list != "?")
        print "X", folder "/" name, list
      next
    }
    /^May define widget classes:/ {
      list = substr($0, 28)
      sub(/[ \t]*\.?[ \t]*$/, "", list)
      gsub(/ and /, ", ", list)
      gsub(/[ \t]*,[ \t]*/, " ", list)
      sub(/^[ \t]*/, "", list)
      print "W", folder, list
      next
    }
    END {
      for (folder in readmes)
        if (!(folder in has_rule))
          fault("src/" readmes[folder] ": no \"May include:\" line says which folders " folder "/ may include")
      # A sub-folder reaches only the libraries its library does: the build links those.
      for (folder in allows) {
        lib = folder
        sub(/\/.*/, "", lib)
        if (lib == folder || !(lib in allows))
          continue
        n = split(allows[folder], items, " ")
        for (i = 1; i <= n; ++i) {
          other = items[i]
          sub(/\/.*/, "", other)
          if (other != lib && index(" " allows[lib] " ", " " other " ") == 0)
            fault("src/" readmes[folder] ": " folder "/ may include " items[i] "/, which src/" readmes[lib] " does not name")
        }
      }
      for (folder in known_folder)
        if (!(folder in readmes))
          fault("src/" folder "/ has no README.md saying what lives there and what it may include")
      exit bad
    }') || true
if echo "$rules" | grep -qvE '^(R|X|W) |^$'; then
  echo "$rules" | grep -vE '^(R|X|W) |^$' | LC_ALL=C sort
  echo "Each folder says in its README.md what its files may include, on one \"May include:\" line."
  status=1
fi

# Includes, against the lines of the file's folder.
grep -rnE --include='*.h' --include='*.cpp' --include='*.c' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" |
  awk -v src="$src/" -v rules="$rules" '
    function below(folder, top) {
      return folder == top || index(folder, top "/") == 1
    }
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; ++i) {
        k = split(lines[i], words, " ")
        if (words[1] == "R" || words[1] == "X") {
          list = ""
          for (j = 3; j <= k; ++j)
            list = list " " words[j]
          allows[words[1], words[2]] = substr(list, 2)
        }
      }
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
      own = file
      sub(/\/[^\/]*$/, "", own)
      where = "src/" file ":" line
      if (!(("R", own) in allows))
        next
      if (index(header, "/") == 0) {
        print where ": \"" header "\" does not name its folder"
        bad = 1
        next
      }
      folder = header
      sub(/\/[^\/]*$/, "", folder)
      if (below(folder, own))
        next
      list = allows["R", own] " " allows["X", file]
      k = split(list, names, " ")
      for (i = 1; i <= k; ++i)
        if (below(folder, names[i]))
          next
      list = allows["R", own]
      gsub(/ /, "/, ", list)
      print where ": " own "/ includes " header ", but src/" own "/README.md does not name " folder "/ (May include: " (list == "" ? "no other folder" : list "/") ")"
      bad = 1
    }
    END {
      if (bad)
        print "A file includes headers of its own folder and of the folders its README.md names on its \"May include:\" line."
      exit bad
    }' || status=1

# What the headers and sources declare, read by their tokens (scripts/cxx-facts.awk).
facts=$(cd "$src" && echo "$sources" | xargs -r awk -v src= -f "$root/scripts/cxx-facts.awk")

# Members defined outside the folder that declares their class: every definition at namespace
# scope of a name qualified by a class (functions, constructors, operators, static data, nested
# classes, specialisations), judged by the folders that define a class of that name. A qualifier
# that names no class is followed through the aliases of its file, or else of the headers.
echo "$facts" | awk '
    function folder_of(file) { return substr(file, 1, index(file, "/") - 1) }
    # The class an alias stands for, or "" when it is no alias or stands for several.
    function target(name, file,    step) {
      for (step = 0; step < 8 && !(name in home); ++step) {
        if ((file, name) in local)
          name = local[file, name]
        else if ((name in shared) && shared[name] != "?")
          name = shared[name]
        else
          return ""
      }
      return (name in home) ? name : ""
    }
    BEGIN { bad = 0; n = 0 }
    $1 == "C" {
      folder = "src/" folder_of($2) "/"
      if (!($4 in home))
        home[$4] = folder
      else if (index(home[$4] ", ", folder ", ") == 0)
        home[$4] = home[$4] ", " folder
      next
    }
    $1 == "A" {
      local[$2, $4] = $5
      if ($2 !~ /\.h$/)
        next
      if (!($4 in shared))
        shared[$4] = $5
      else if (shared[$4] != $5)
        shared[$4] = "?"
      next
    }
    $1 == "M" {
      n++
      where[n] = "src/" $2 ":" $3
      file[n] = $2
      at[n] = folder_of($2)
      class[n] = $4
      member[n] = $5
      for (i = 6; i <= NF; ++i)
        member[n] = member[n] " " $i
    }
    END {
      # Every class is known before any definition is judged.
      for (i = 1; i <= n; ++i) {
        named = class[i]
        if (!(named in home)) {
          named = target(class[i], file[i])
          if (named == "")
            continue
        }
        if (index(home[named] ", ", "src/" at[i] "/, ") > 0)
          continue
        print where[i] ": " member[i] " is defined in src/" at[i] "/, but " \
          (named == class[i] ? "" : class[i] " stands for " named ", and ") named " is declared in " home[named]
        bad = 1
      }
      if (bad)
        print "Define each member in the library that declares it; a higher library offers a free function of its own."
      exit bad
    }' || status=1

# Names private to a source file that another file of its library has too, or that a header of
# the library gives every file including it. A library's sources are compiled several to a unit
# (CMAKE_UNITY_BUILD), and which of them share a unit follows from the list of files: two files'
# unnamed-namespace, static or const names of the same scope must differ, whether they share a
# unit today or not, and must differ from the library's public names and macros, those its
# sources declare for the whole program too. Each program's main is compiled alone. Aliases of
# one thing may repeat; a source's const variable of a name a header declares extern, and its
# class of a name a header declares ahead, define those.
mains=$(sed -n 's|^set(TAVVIKARD_MAIN_[^ ]* ${CMAKE_SOURCE_DIR}/src/\(.*\))$|\1|p' "$root/cmake/Subsystems.cmake")
echo "$facts" | awk -v mains="$(echo $mains)" '
    function kind_of(    i, k) {
      k = $5
      for (i = 6; i <= NF; ++i)
        k = k " " $i
      return k
    }
    BEGIN {
      n = split(mains, names, " ")
      for (i = 1; i <= n; ++i)
        alone[names[i]] = 1
      bad = 0
    }
    $1 == "N" {
      lib = substr($2, 1, index($2, "/") - 1)
      key = ($5 == "macro" ? "#" : "") lib SUBSEP $4
      if (!(key in public)) {
        public[key] = "src/" $2 ":" $3
        public_kind[key] = kind_of()
      }
    }
    $1 == "S" {
      unit = ($2 in alone) ? $2 : substr($2, 1, index($2, "/") - 1)
      key = unit SUBSEP $4
      exported[key, ++exports[key]] = $2 SUBSEP $3
    }
    $1 == "P" {
      unit = ($2 in alone) ? $2 : substr($2, 1, index($2, "/") - 1)
      key = unit SUBSEP $4
      if ((key SUBSEP $2) in seen)
        next
      seen[key SUBSEP $2] = 1
      count[key]++
      owner[key, count[key]] = $2
      where[key, count[key]] = "src/" $2 ":" $3
      kind[key, count[key]] = kind_of()
      name[key] = $4
    }
    END {
      for (key in count) {
        same = count[key] < 2 || kind[key, 1] ~ /^alias=/
        for (i = 2; i <= count[key]; ++i)
          if (kind[key, i] != kind[key, 1])
            same = 0
        if (!same) {
          for (i = 2; i <= count[key]; ++i)
            lines[++m] = where[key, i] ": " name[key] " is private to this file and to " where[key, 1] " of the same library"
          bad = 1
        }
        # A public name of the library, or a macro of its last part.
        last = name[key]
        sub(/.*::/, "", last)
        split(key, parts, SUBSEP)
        for (i = 1; i <= count[key]; ++i) {
          if ((key in public) && !(public_kind[key] == kind[key, i] && kind[key, i] ~ /^alias=/) &&
              !(public_kind[key] == "extern" && kind[key, i] == "variable") &&
              !(public_kind[key] == "declared" && kind[key, i] == "type")) {
            lines[++m] = where[key, i] ": " name[key] " is private to this file, but " public[key] " of the same library gives it to every file including it"
            bad = 1
          }
          # Declared for the whole program by another source and in no header.
          if (!(key in public))
            for (j = 1; j <= exports[key]; ++j) {
              split(exported[key, j], place, SUBSEP)
              if (place[1] != owner[key, i]) {
                lines[++m] = where[key, i] ": " name[key] " is private to this file, but src/" place[1] ":" place[2] " of the same library declares it for the whole program"
                bad = 1
                break
              }
            }
          if (("#" parts[1] SUBSEP last) in public) {
            lines[++m] = where[key, i] ": " name[key] " is private to this file, but " public["#" parts[1] SUBSEP last] " of the same library defines the macro " last
            bad = 1
          }
        }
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
        print "A library\047s sources are compiled several to a unit: names private to a file differ from the other files\047 and from the library\047s headers\047."
      exit bad
    }' || status=1

# Widget classes: the widget layer's base and the classes derived from it at any depth; and the
# classes that take the window's keys or mouse as a widget does (a member On<Key|Mouse|SpecialKey>...),
# with those derived from them. An alias derives from what it stands for.
derived_from() {
  echo "$facts" | awk -v roots="$1" '
    $1 == "B" { n++; child[n] = $2; parent[n] = $3 }
    $1 == "A" { n++; child[n] = $4; parent[n] = $5 }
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
# The widget classes the READMEs list, as "<folder>:<class>", and their bases defined in the same
# library: a class derived from one is a view of the same kind.
listed_widgets=$(echo "$rules" | awk '$1 == "W" { for (i = 3; i <= NF; ++i) print $2 ":" $i }')
view_bases=$(echo "$facts" | awk -v listed="$(echo $listed_widgets)" '
    $1 == "C" { folder[$4] = folder[$4] " " substr($2, 1, index($2, "/") - 1) " " }
    $1 == "B" { n++; child[n] = $2; parent[n] = $3 }
    END {
      k = split(listed, pairs, " ")
      for (i = 1; i <= k; ++i) {
        split(pairs[i], part, ":")
        lib[part[2]] = part[1]
      }
      do {
        grew = 0
        for (i = 1; i <= n; ++i)
          if ((child[i] in lib) && !(parent[i] in lib) && index(folder[parent[i]], " " lib[child[i]] " ")) {
            lib[parent[i]] = lib[child[i]]
            base[parent[i]] = 1
            grew = 1
          }
      } while (grew)
      for (name in base)
        print name
    }' | LC_ALL=C sort)
widget_types=$(derived_from "$widget_base")
event_types=$(derived_from "$(echo "$facts" | awk '$1 == "E" { print $4 }' | LC_ALL=C sort -u | tr '\n' ' ')")
view_types=$(derived_from "$(echo $view_bases)")

# Widget classes defined below screens/ (ui/ excepted).
below_screens=$(echo "$order" | sed 's/ screens.*//; s/\bui\b//')
echo "$facts" | awk -v below="$below_screens" -v base="$widget_base" -v known="$(echo $listed_widgets)" \
    -v widgets="$(echo $widget_types)" -v takers="$(echo $event_types)" -v views="$(echo $view_types)" \
    -v view_bases="$(echo $view_bases)" '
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
      n = split(view_bases, names, " ")
      for (i = 1; i <= n; ++i)
        is_base[names[i]] = 1
      n = split(views, names, " ")
      for (i = 1; i <= n; ++i)
        if (!(names[i] in why) && !(names[i] in is_base))
          why[names[i]] = "it derives from " view_bases ", as the listed views do"
      n = split(known, names, " ")
      for (i = 1; i <= n; ++i)
        allowed[names[i]] = 1
      bad = 0
    }
    $1 == "C" {
      folder = substr($2, 1, index($2, "/") - 1)
      if (($4 in why) && (folder ":" $4) in allowed)
        listed[folder ":" $4] = 1
      if (!($4 in why) || !(folder in lower) || (folder ":" $4) in allowed)
        next
      print "src/" $2 ":" $3 ": " ($4 ~ /^\{unnamed\}/ ? "an unnamed class" : $4) " is a widget class (" why[$4] "), but " folder "/ lies below screens/"
      bad = 1
    }
    END {
      for (pair in allowed)
        if (!(pair in listed)) {
          split(pair, part, ":")
          print "src/" part[1] "/README.md: the widget class " part[2] " is no longer defined there; take it off the list"
          bad = 1
        }
      if (bad)
        print "Widget classes live in ui/ and screens/; the libraries below give them values to show."
      exit bad
    }' || status=1

# Widgets named below screens/: a widget class, or a pointer group of the screens or of the widget
# layer. Defined groups only: a header there may name another library's struct ahead of use.
widget_groups=$(echo "$facts" | awk '$1 == "C" && ($2 ~ /^screens\/([A-Za-z_]+\/)?[A-Za-z_]*Widgets\.h$/ || $2 == "ui/ToolkitWindows.h") { print $4 }')
widget_words="\\b($(echo $widget_types $widget_groups GetWidgets GetToolkitWindows | tr ' ' '\n' | grep -v '^{unnamed}' | tr '\n' '|' | sed 's/|$//'))\\b"
widget_words="$widget_words|screens/([A-Za-z_]+/)?[A-Za-z_]*Widgets\\.h|ui/ToolkitWindows\\.h"
for lib in $below_screens; do
  [ -d "$src/$lib" ] || continue
  found=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "$widget_words" "$src/$lib" || true)
  if [ -n "$found" ]; then
    echo "$found" | sed "s|^$src/|src/|; s|\$|  <- a widget below screens/|"
    echo "Widgets take their values from the screens; $lib/ names none."
    status=1
  fi
done
exit $status
