#!/usr/bin/env bash
# Runs scripts/check-layers.sh on small source trees, each with one fault planted: an include that
# its folder's README does not allow, or a README whose lines break the order, fails with its place;
# includes of the folder, of what the README names and of a file's own addition pass. A member
# defined outside the folder that declares its class, however it is written (through an alias, in
# an #else branch, by a macro), fails with its file and line; definitions at home, calls,
# initialisers and namespaces pass. A widget class defined or a widget named below screens/ fails
# with its file and line, a view known only by its base too; ui/ may define and name them. A name
# private to two source files of one library, or to one file and a header of the library or a
# function or variable another source of the library declares for the whole program, fails with
# both places; the same name in two libraries or in two named namespaces passes.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# readme <folder> <its "May include:" list> [more lines]: the folder's README.md.
readme() {
  mkdir -p "$work/src/$1"
  printf '# %s/\nWhat lives here.\nMay include: %s.\n%b' "$1" "$2" "${3:-}" >"$work/src/$1/README.md"
}

# Writes the common tree: core/Widget.h declares Widget (with a nested Part) and core/Codec.h a
# class template; core/Widget.cpp defines Widget's members. Each folder's README says what it
# may include.
make_tree() {
  rm -rf "$work/src"
  readme core "platform/"
  readme ui "platform/ and core/"
  cat >"$work/src/core/Widget.h" <<'H'
#pragma once
class Widget
{
public:
    Widget();
    static int Count();
    int Draw() const;
    bool operator==(const Widget& other) const;
    explicit operator bool() const;
    ~Widget();
    struct Part
    {
        int Size() const;
    };
    static int sCount;
};
namespace Shapes {
int Area(int side);
}
using WidgetRef = Widget;
H
  cat >"$work/src/core/Defines.h" <<'H'
#pragma once
#define DEFINE_MEMBER(Class, Name) \
    int Class::Name() { return 0; }
H
  cat >"$work/src/core/Codec.h" <<'H'
#pragma once
template <typename T>
struct Codec
{
    static int Write(const T& value);
};
H
  cat >"$work/src/core/Widget.cpp" <<'C'
#include "core/Widget.h"
#include "core/Codec.h"
int Widget::sCount = 0;
Widget::Widget() = default;
int Widget::Count()
{
    return 0;
}
int Widget::Draw() const
{
    return Count();
}
Widget::~Widget() = default;
namespace {
    int Twice() { return 2 * Widget::Count(); }
}
    int Widget::Part::Size() const { return Twice(); }
template <>
int Codec<int>::Write(const int& value)
{
    return value;
}
C
}

# expect <name> <exit status> <text the output must hold, or "">: checks a copy of the tree as it
# is now, four checks at a time while the next trees are written; a failed case leaves a file.
checks=0
expect() {
  local name=$1 status=$2 text=$3 tree
  while [ "$(jobs -rp | wc -l)" -ge 4 ]; do
    wait -n || true
  done
  checks=$((checks + 1))
  tree=$work/check$checks
  mkdir "$tree"
  cp -r "$work/src" "$tree/src"
  (
    code=0
    output=$(bash "$script" "$tree/src" 2>&1) || code=$?
    if [ "${code:-0}" != "$status" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<<"$output"; }; then
      echo "FAIL $name: status ${code:-0}, output:"
      echo "$output"
      touch "$tree/failed"
    fi
  ) &
}

# expect_outcome <name> <the text the output must hold, or "" to pass>.
expect_outcome() {
  if [ -n "$2" ]; then
    expect "$1" 1 "$2"
  else
    expect "$1" 0 ""
  fi
}

make_tree
expect "members at home" 0 ""

make_tree
cat >"$work/src/ui/Panel.cpp" <<'C'
#include "core/Widget.h"
int Shapes::Area(int side) { return side * side; }
static const int kCount = Widget::Count();
const auto kTwice = [] { return 2 * Widget::Count(); }();
Widget gWidget{};
int PanelWidth()
{
    static const int kBase = Widget::Count();
    return kBase + Widget::Count() + Shapes::Area(2);
}
// A class of this file defines its members here.
struct Local
{
    int Size() const;
    int Width() const;
};
int Local::Size() const
{
    return Widget::Count();
}
using Same = Local;
int Same::Width() const { return 2; }
#if 0
int Widget::Draw() const { return 1; }
#endif
C
expect "calls, initialisers, namespaces, a class of the file through an alias, an #if 0" 0 ""

make_tree
cat >"$work/src/ui/WidgetDraw.cpp" <<'C'
#include "core/Widget.h"

int
Widget::Draw() const
{
    return 1;
}
C
sed -i '/^int Widget::Draw/,/^}/d' "$work/src/core/Widget.cpp"
expect "a member defined above its class" 1 \
  "src/ui/WidgetDraw.cpp:4: Widget::Draw is defined in src/ui/, but Widget is declared in src/core/"

make_tree
printf '#include "core/Widget.h"\nWidget::~Widget() {}\n' >"$work/src/ui/WidgetEnd.cpp"
expect "a destructor defined above its class" 1 "src/ui/WidgetEnd.cpp:2: Widget::~Widget is defined in src/ui/"

# A member of core/'s classes defined in ui/, each way it can be written: "<how>|<the file, \n for
# line ends>|<the line and the message>".
while IFS='|' read -r how code message; do
  make_tree
  printf "$code" >"$work/src/ui/Stray.cpp"
  expect "a member defined above its class: $how" 1 "src/ui/Stray.cpp:$message"
done <<'CASES'
in an indented namespace|namespace Shapes {\n    int Widget::Draw() const { return 1; }\n}\n|2: Widget::Draw is defined in src/ui/, but Widget is declared in src/core/
in nested namespaces, its type on a line of its own|namespace {\nnamespace Inner {\n        int\n        Widget::Count()\n        {\n            return 2;\n        }\n}\n}\n|4: Widget::Count is defined in src/ui/
after a function whose body names members|int Helper()\n{\n    return Widget::Count();\n}\nint Widget::Draw() const { return Helper(); }\n|5: Widget::Draw is defined in src/ui/
a specialisation|#include "core/Codec.h"\ntemplate <>\nint Codec<char>::Write(const char& value)\n{\n    return value;\n}\n|3: Codec<char>::Write is defined in src/ui/, but Codec is declared in src/core/
a specialisation for a template of two arguments|template <>\nint Codec<std::map<int, char>>::Write(const std::map<int, char>& value)\n{\n    return 0;\n}\n|2: Codec<std::map<int,char>>::Write is defined in src/ui/
a specialisation on one line|template <> int Codec<long>::Write(const long& value) { return 0; }\n|1: Codec<long>::Write is defined in src/ui/
a member of a class template|template <typename T>\nint Codec<T>::Write(const T&)\n{\n    return 0;\n}\n|2: Codec<T>::Write is defined in src/ui/
a constructor with an initialiser list|Widget::Widget() : mCount{0}, mName("a")\n{\n}\n|1: Widget::Widget is defined in src/ui/
an operator|bool Widget::operator==(const Widget&) const { return true; }\n|1: Widget::operator== is defined in src/ui/
a conversion|Widget::operator bool() const\n{\n    return true;\n}\n|1: Widget::operator bool is defined in src/ui/
a static data member|int Widget::sCount{3};\n|1: Widget::sCount is defined in src/ui/
a nested class|class Widget::Part\n{\n};\n|1: Widget::Part is defined in src/ui/, but Widget is declared in src/core/
a member of a nested class|int Widget::Part::Size() const { return 0; }\n|1: Widget::Part::Size is defined in src/ui/, but Part is declared in src/core/
through an alias of the class|using Shown = Widget;\nint Shown::Draw() const { return 1; }\n|2: Shown::Draw is defined in src/ui/, but Shown stands for Widget, and Widget is declared in src/core/
through a typedef of a nested class|typedef Widget::Part Piece;\nint Piece::Size() const { return 0; }\n|2: Piece::Size is defined in src/ui/, but Piece stands for Part, and Part is declared in src/core/
through an alias its class's header declares|#include "core/Widget.h"\nint WidgetRef::Count() { return 4; }\n|2: WidgetRef::Count is defined in src/ui/, but WidgetRef stands for Widget
in an #else branch|#if defined(__SSE2__)\nint Helper() { return 1; }\n#else\nint Widget::Draw() const { return 1; }\n#endif\n|4: Widget::Draw is defined in src/ui/, but Widget is declared in src/core/
in an #elif branch after one that opens a function|#ifdef FAST\nint Helper(int n) {\n#elif SLOW\nint Widget::Count() {\n#else\nint Other() {\n#endif\n    return 0;\n}\n|4: Widget::Count is defined in src/ui/
by a macro of the file|#define DRAWN int Widget::Draw() const { return 1; }\nDRAWN\n|2: Widget::Draw is defined in src/ui/, but Widget is declared in src/core/
by a macro a header defines, its call on two lines|#include "core/Defines.h"\nDEFINE_MEMBER(Widget,\n              Count)\n|2: Widget::Count is defined in src/ui/, but Widget is declared in src/core/
by a macro that pastes the class's name|#define PARTLY(Half) int Wid##Half::Part::Size() const { return 0; }\nPARTLY(get)\n|2: Widget::Part::Size is defined in src/ui/, but Part is declared in src/core/
CASES

make_tree
printf '#pragma once\n#include "core/Widget.h"\ninline int Widget::Count() { return 3; }\n' >"$work/src/ui/Stray.h"
expect "a member defined in a header above its class" 1 "src/ui/Stray.h:3: Widget::Count is defined in src/ui/"

# Names private to a source file, ui/B.cpp, and another file of ui/: a source (A.cpp) or a header
# that gives its names to every file including it (Public.h). "<what>|<the other file>|<its
# text>|<ui/B.cpp>|<the message, or "" to pass>".
while IFS='|' read -r what other first second message; do
  make_tree
  printf "$first" >"$work/src/ui/$other"
  printf "$second" >"$work/src/ui/B.cpp"
  expect_outcome "names private to B.cpp and in $other: $what" "${message:+src/ui/B.cpp:$message}"
done <<'CASES'
functions of unnamed namespaces|A.cpp|namespace {\nint Width() { return 1; }\n}\n|namespace {\nint Width(int scale)\n{\n    return scale;\n}\n}\n|2: Width is private to this file and to src/ui/A.cpp:2 of the same library
a static function and one of an unnamed namespace|A.cpp|static int Width() { return 1; }\n|namespace {\n    int Width() { return 2; }\n}\n|2: Width is private to this file and to src/ui/A.cpp:1 of the same library
const variables|A.cpp|const int kRows = 3;\n|constexpr int kRows = 4;\n|1: kRows is private to this file and to src/ui/A.cpp:1 of the same library
a type of the file and one of an unnamed namespace|A.cpp|struct Row\n{\n};\n|namespace {\nclass Row : public Base\n{\n};\n}\n|2: Row is private to this file and to src/ui/A.cpp:1 of the same library
an enumerator and a static variable|A.cpp|namespace {\nenum { kFirst, kLast = 4 };\n}\n|static const int kLast = 1;\n|1: kLast is private to this file and to src/ui/A.cpp:2 of the same library
aliases of different things|A.cpp|using Rows = int;\n|using Rows = long;\n|1: Rows is private to this file and to src/ui/A.cpp:1 of the same library
macros left defined|A.cpp|#define ROWS 3\n|#define ROWS 4\n|1: ROWS is private to this file and to src/ui/A.cpp:1 of the same library
in one named namespace|A.cpp|namespace grid {\nnamespace {\nint Width() { return 1; }\n}\n}\n|namespace grid {\nstatic int Width() { return 2; }\n}\n|2: grid::Width is private to this file and to src/ui/A.cpp:3 of the same library
in two named namespaces|A.cpp|namespace left {\nnamespace {\nint Width() { return 1; }\n}\n}\n|namespace right {\nnamespace {\nint Width() { return 2; }\n}\n}\n|
aliases of one thing|A.cpp|namespace fs = std::filesystem;\n|namespace fs = std::filesystem;\n|
macros undefined at the end|A.cpp|#define ROWS 3\nint Rows() { return ROWS; }\n#undef ROWS\n|#define ROWS 4\n#undef ROWS\n|
names inside functions and classes|A.cpp|int First()\n{\n    static const int kRows = 2;\n    return kRows;\n}\nstruct Left\n{\n    static const int kRows = 1;\n};\n|int Second()\n{\n    const int kRows = 3;\n    return kRows;\n}\nstruct Right\n{\n    enum { kRows = 2 };\n};\n|
a function another source declares for the whole program|A.cpp|int Width()\n{\n    return 2;\n}\n|static int Width()\n{\n    return 1;\n}\n|1: Width is private to this file, but src/ui/A.cpp:1 of the same library declares it for the whole program
a variable another source declares for the whole program|A.cpp|namespace grid {\nint gRows = 3;\n}\n|namespace grid {\nstatic const int gRows = 4;\n}\n|2: grid::gRows is private to this file, but src/ui/A.cpp:2 of the same library declares it for the whole program
a function|Public.h|int Width(int scale);\n|namespace {\nint Width() { return 1; }\n}\n|2: Width is private to this file, but src/ui/Public.h:1 of the same library gives it to every file including it
a type and a constant|Public.h|struct Row\n{\n};\n|static const int Row = 3;\n|1: Row is private to this file, but src/ui/Public.h:1 of the same library
an enumerator|Public.h|enum Kind { kFirst, kLast };\n|namespace {\nconst int kLast = 2;\n}\n|2: kLast is private to this file, but src/ui/Public.h:1 of the same library
in a named namespace|Public.h|namespace grid {\nint Width();\n}\n|namespace grid {\nstatic int Width() { return 2; }\n}\n|2: grid::Width is private to this file, but src/ui/Public.h:2 of the same library
a macro|Public.h|#define ROWS 3\n|static int ROWS() { return 4; }\n|1: ROWS is private to this file, but src/ui/Public.h:1 of the same library defines the macro ROWS
a macro and a name in a namespace|Public.h|#define Width 3\n|namespace grid {\nnamespace {\nint Width() { return 1; }\n}\n}\n|3: grid::Width is private to this file, but src/ui/Public.h:1 of the same library defines the macro Width
a constant the header declares extern, defined here|Public.h|extern const int kRows;\n|const int kRows = 3;\n|
a class the header names ahead, defined here|Public.h|struct Impl;\n|struct Impl\n{\n};\n|
aliases of one thing|Public.h|namespace fs = std::filesystem;\n|namespace fs = std::filesystem;\n|
a macro undefined at the header's end|Public.h|#define ROWS 3\nint Rows();\n#undef ROWS\n|static int ROWS() { return 4; }\n|
CASES

make_tree
readme plugin "platform/, core/ and ui/"
printf 'namespace {\nint Width() { return 1; }\n}\n' >"$work/src/ui/A.cpp"
printf 'namespace {\nint Width() { return 2; }\n}\n' >"$work/src/plugin/A.cpp"
printf '#pragma once\nconstexpr int kRows = 3;\n' >"$work/src/ui/Rows.h"
printf '#include "ui/Rows.h"\nint Rows() { return kRows; }\n' >"$work/src/ui/B.cpp"
printf '#include "ui/Rows.h"\nint MoreRows() { return kRows + 1; }\n' >"$work/src/ui/C.cpp"
expect "the same name in two libraries, and a header's name in two files" 0 ""

make_tree
readme plugin "platform/, core/ and ui/"
printf '#pragma once\nint Width(int scale);\n#define ROWS 3\n' >"$work/src/plugin/Public.h"
printf 'namespace {\nint Width() { return 1; }\nint ROWS() { return 2; }\n}\n' >"$work/src/ui/A.cpp"
expect "a private name and a header's of another library" 0 ""

# Includes against the README lines: "<what>|<the file>|<its text, \n for line ends>|<the message,
# or "" to pass>". ui/draw/ may include ui/ (its library) and core/; app/Main.cpp legacy/ too.
while IFS='|' read -r what path code message; do
  make_tree
  readme ui/draw "core/ and ui/"
  readme app "core/ and ui/" "Main.cpp may also include: legacy/.\n"
  printf '' >"$work/src/app/Main.cpp"
  mkdir -p "$(dirname "$work/src/$path")"
  printf "$code" >"$work/src/$path"
  expect_outcome "an include and its README: $what" "${message:+src/$path:$message}"
done <<'CASES'
the folder's own header and a named folder's|ui/Panel.cpp|#include "ui/Panel.h"\n#include "core/Widget.h"\n|
a sub-folder's header|ui/Panel.cpp|#include "ui/draw/Pen.h"\n|
its library's top and other folders from a sub-folder|ui/draw/Pen.cpp|#include "ui/Panel.h"\n#include "ui/lists/Rows.h"\n#include "core/Widget.h"\n|
a file's own addition|app/Main.cpp|#include "legacy/Parts.h"\n#include "ui/Panel.h"\n|
a folder the README does not name|core/Stray.cpp|#include "core/Widget.h"\n#include "ui/Panel.h"\n|2: core/ includes ui/Panel.h, but src/core/README.md does not name ui/ (May include: platform/)
a folder a sub-folder's README does not name|ui/draw/Pen.cpp|\n#include "platform/Files.h"\n|2: ui/draw/ includes platform/Files.h, but src/ui/draw/README.md does not name platform/ (May include: core/, ui/)
another file's addition|app/Frame.cpp|#include "legacy/Parts.h"\n|1: app/ includes legacy/Parts.h, but src/app/README.md does not name legacy/
a header without its folder|ui/Panel.cpp|#include "Panel.h"\n|1: "Panel.h" does not name its folder
CASES

# Faults of the READMEs: "<what>|<the folder>|<its README, \n for line ends>|<the message>".
while IFS='|' read -r what folder text message; do
  make_tree
  readme app "core/" "Main.cpp may also include: legacy/.\n"
  printf '' >"$work/src/app/Main.cpp"
  mkdir -p "$work/src/ui/draw"
  printf '#include "core/Widget.h"\n' >"$work/src/ui/draw/Pen.cpp"
  readme ui "core/"
  [ "$folder" = ui/draw ] || readme ui/draw "core/ and ui/"
  printf "$text" >"$work/src/$folder/README.md"
  expect "a README at fault: $what" 1 "$message"
done <<'CASES'
no line of what it may include|ui|# ui/\nWidgets.\n|src/ui/README.md: no "May include:" line says which folders ui/ may include
a folder above it|core|# core/\nMay include: platform/ and ui/.\n|src/core/README.md: core/ may include ui/, but ui/ lies above core/ in the order
a word that is no folder|ui|# ui/\nMay include: platform/, core.\n|src/ui/README.md: "core" is no folder
a folder out of the order|ui|# ui/\nMay include: core/ and widgets/.\n|src/ui/README.md: widgets/ is not in the subsystem order
a sub-folder that holds no source|ui|# ui/\nMay include: core/ and core/draw/.\n|src/ui/README.md: core/draw/ holds no source
a library its library does not name|ui/draw|# ui/draw/\nMay include: platform/, core/ and ui/.\n|src/ui/draw/README.md: ui/draw/ may include platform/, which src/ui/README.md does not name
a file that is not there|app|# app/\nMay include: core/.\nStart.cpp may also include: legacy/.\n|src/app/README.md: Start.cpp is no file of app/
CASES

make_tree
mkdir -p "$work/src/ui/lists"
printf '#include "ui/Panel.h"\n' >"$work/src/ui/lists/Rows.cpp"
expect "a folder without a README" 1 "src/ui/lists/ has no README.md saying what lives there and what it may include"

# A widget class of ui/, the widget layer's windows and the screens' pointer group in screens/.
add_widgets() {
  readme plugin "platform/, core/ and ui/"
  readme screens "core/, ui/ and plugin/"
  printf '#pragma once\nclass ObjectClass : public RecordClass\n{\n};\n' >"$work/src/ui/Object.h"
  printf '#pragma once\n#include "ui/Object.h"\nclass TabClass : public ObjectClass\n{\n};\n' >"$work/src/ui/Tab.h"
  printf '#pragma once\nclass ObjectClass;\nstruct ToolkitWindows\n{\n    ObjectClass* root;\n};\n' \
    >"$work/src/ui/ToolkitWindows.h"
  printf '#pragma once\n#include "ui/ToolkitWindows.h"\nclass TabClass;\nstruct StateWidgets : ToolkitWindows\n{\n    TabClass* tab;\n};\n' \
    >"$work/src/screens/StateWidgets.h"
}

make_tree
add_widgets
printf '#include "ui/Tab.h"\nint TabWidth(const TabClass& tab);\n' >"$work/src/ui/TabWidth.h"
printf 'int Tabs(); // a TabClassic count\n' >"$work/src/plugin/Tabs.h"
expect "widgets in ui/ and words that only contain a widget's name" 0 ""

for use in 'class TabClass;' 'int Width(const ObjectClass& widget);' '#include "screens/StateWidgets.h"' \
  'int n = GetWidgets().count;' 'void Fill(StateWidgets& widgets);' 'int n = GetToolkitWindows().count;' \
  'void Route(ToolkitWindows& windows);'; do
  make_tree
  add_widgets
  printf '%s\n' "$use" >"$work/src/plugin/Zones.cpp"
  expect "a widget below screens/: $use" 1 "src/plugin/Zones.cpp:1:$use  <- a widget below screens/"
done

# Widget classes defined below screens/: "<what>|<table/Stray.h, \n for line ends>|<the message>".
while IFS='|' read -r what code message; do
  make_tree
  add_widgets
  readme table "core/ and ui/"
  printf '#pragma once\n#include "ui/Tab.h"\nclass HandTab : public TabClass\n{\n};\n' >"$work/src/table/Hand.h"
  printf "$code" >"$work/src/table/Stray.h"
  expect "a widget class below screens/: $what" 1 "src/table/Stray.h:$message"
done <<'CASES'
derived from a widget of ui/|#pragma once\n#include "ui/Tab.h"\nclass Deck final : public ObjectClass\n{\n};\n|3: Deck is a widget class (it derives from ObjectClass), but table/ lies below screens/
derived twice, its head on two lines|#pragma once\n#include "table/Hand.h"\nclass Pile final\n    : public Sorted<int>, protected HandTab\n{\n};\n|3: Pile is a widget class (it derives from ObjectClass)
nested in another class|#pragma once\nstruct Holder\n{\n    class Inner : public HandTab\n    {\n    };\n};\n|4: Inner is a widget class (it derives from ObjectClass)
taking the window's mouse|#pragma once\nclass Board\n{\npublic:\n    void Draw();\n    void OnMouseButton(int x, int y);\n};\n|2: Board is a widget class (it takes the window's keys or mouse), but table/ lies below screens/
derived from one taking the window's keys|#pragma once\nclass Board\n{\n    virtual void OnKeyDown(int key) {}\n};\nclass Tray : public Board\n{\n};\n|6: Tray is a widget class (it takes the window's keys or mouse)
derived through an alias|#pragma once\n#include "ui/Tab.h"\nusing Tab = TabClass;\nclass Deck : public Tab\n{\n};\n|4: Deck is a widget class (it derives from ObjectClass)
without a name|#pragma once\n#include "table/Hand.h"\nstatic struct : HandTab\n{\n} sHand;\n|3: an unnamed class is a widget class (it derives from ObjectClass), but table/ lies below screens/
without a name, taking the window's mouse|#pragma once\nstruct\n{\n    void OnMouseMotion(int x, int y) {}\n} gPointer;\n|2: an unnamed class is a widget class (it takes the window's keys or mouse)
CASES

# The table's view is a widget class below screens/ that its README lists, on a base of its own;
# ui/ and screens/ define widgets.
make_views() {
  make_tree
  add_widgets
  readme table "core/ and ui/" "May define widget classes: ${1:-TableViewportClass}.\n"
  printf '#pragma once\nclass FramedView\n{\n};\n' >"$work/src/table/ViewFrame.h"
  printf '#pragma once\n#include "table/ViewFrame.h"\nclass TableViewportClass : public FramedView\n{\n    void OnKeyDown(int key);\n};\n' \
    >"$work/src/table/TableView.h"
}
make_views
printf '#pragma once\n#include "ui/Tab.h"\nclass LabelTab : public TabClass\n{\n    void OnMouseMotion(int x, int y);\n};\n' \
  >"$work/src/ui/LabelTab.h"
printf '#pragma once\n#include "ui/Tab.h"\nclass SeatTab : public TabClass\n{\n};\n' >"$work/src/screens/SeatTab.h"
expect "the table's listed view, and widget classes of ui/ and screens/" 0 ""

make_views
printf '#pragma once\n#include "table/ViewFrame.h"\nclass HandView : public FramedView\n{\n    void Draw();\n};\n' \
  >"$work/src/table/HandView.h"
expect "a view known only by its base" 1 \
  "src/table/HandView.h:3: HandView is a widget class (it derives from FramedView, as the listed views do), but table/ lies below screens/"

make_views "TableViewportClass and TrayViewClass"
expect "a listed widget class no longer defined" 1 \
  "src/table/README.md: the widget class TrayViewClass is no longer defined there; take it off the list"

wait
failures=$(find "$work" -maxdepth 2 -name failed | wc -l)
exit $((failures > 0))
