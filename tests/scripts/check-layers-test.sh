#!/usr/bin/env bash
# Runs scripts/check-layers.sh on small source trees: a member defined outside the folder that
# declares its class fails with its file and line; definitions at home, calls, initialisers and
# namespaces pass. A widget named below screens/ fails with its file and line; ui/ may name them.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Writes the common tree: core/Widget.h declares Widget, core/Widget.cpp defines its members.
make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/core" "$work/src/ui"
  cat >"$work/src/core/Widget.h" <<'H'
#pragma once
class Widget
{
public:
    static int Count();
    int Draw() const;
    ~Widget();
};
namespace Shapes {
int Area(int side);
}
H
  cat >"$work/src/core/Widget.cpp" <<'C'
#include "core/Widget.h"
int Widget::Count()
{
    return 0;
}
int Widget::Draw() const
{
    return Count();
}
Widget::~Widget() = default;
C
}

# expect <name> <exit status> <text the output must hold, or "">
expect() {
  local name=$1 status=$2 text=$3 output code=0
  output=$(bash "$script" "$work/src" 2>&1) || code=$?
  if [ "$code" != "$status" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<<"$output"; }; then
    echo "FAIL $name: status $code, output:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

make_tree
expect "members at home" 0 ""

make_tree
cat >"$work/src/ui/Panel.cpp" <<'C'
#include "core/Widget.h"
int Shapes::Area(int side) { return side * side; }
static const int kCount = Widget::Count();
int PanelWidth()
{
    return Widget::Count() + Shapes::Area(2);
}
C
expect "calls, initialisers and namespaces" 0 ""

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

# A widget class of ui/, the widget layer's windows and the screens' pointer group in screens/.
add_widgets() {
  mkdir -p "$work/src/plugin" "$work/src/screens"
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

exit $((failures > 0))
