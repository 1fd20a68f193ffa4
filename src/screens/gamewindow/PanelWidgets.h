// Small builders the game window's panels share: each places one widget in its parent, adds it
// and returns it.
#pragma once

#include "screens/deckeditor/DeckEditorSelections.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Color.h"
#include "ui/draw/FontMetrics.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/ResizeBar.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

// The line height of font kind 1 (L of the layout rules).
inline int PanelLineHeight()
{
    return FontClass().GetLineHeight(1);
}

// A viewport with the resize mode given (see ObjectClass::SetResizeMode); mode 2 may be added
// for one that keeps its distance to the parent's top.
inline ViewportClass* AddPanel(ViewportClass* parent, int x, int y, int width, int height, int mode,
                               bool topAnchored = false)
{
    auto* panel = new ViewportClass();
    panel->Setup(parent, x, y, width, height);
    panel->SetResizeMode(mode);
    if (topAnchored)
        panel->SetResizeMode(2);
    parent->AddChild(panel);
    return panel;
}

// A viewport drawn in a flat colour of the player colour palette.
inline void PaintPanel(ViewportClass* panel, int paletteIndex)
{
    ColorClass color;
    color.SetFromPalette(paletteIndex);
    panel->SetUsesOwnColors(true);
    for (int i = 0; i < 4; ++i)
        panel->SetOwnColor(i, color);
}

// A button; width -1 fits it to its text. A null tooltip leaves the button without one.
inline ButtonClass* AddButton(ViewportClass* parent, int x, int y, int width, int height, const char* text,
                              ObjectCallback left, ObjectCallback right, const char* tooltip = nullptr)
{
    auto* button = new ButtonClass();
    parent->AddChild(button);
    button->Setup(parent, x, y, width, height, text, left, right);
    if (tooltip != nullptr)
        button->SetName(tooltip);
    return button;
}

// A button L + 4 high.
inline ButtonClass* AddButton(ViewportClass* parent, int x, int y, int width, const char* text, ObjectCallback left,
                              ObjectCallback right, const char* tooltip = nullptr)
{
    return AddButton(parent, x, y, width, PanelLineHeight() + 4, text, left, right, tooltip);
}

inline LabelClass* AddLabel(ViewportClass* parent, int x, int y, const char* text)
{
    auto* label = new LabelClass();
    label->Setup(parent, x, y, text);
    parent->AddChild(label);
    return label;
}

// A label in the font kind given (3 for page headings).
inline LabelClass* AddLabel(ViewportClass* parent, int x, int y, const char* text, int fontKind)
{
    LabelClass* label = AddLabel(parent, x, y, text);
    label->SetFontKind(fontKind);
    return label;
}

// A switch showing a setting: a button captioned "YES" whose toggle state is the setting's.
inline ButtonClass* AddToggle(ViewportClass* parent, int x, int y, bool on, ObjectCallback left, ObjectCallback right,
                              const char* tooltip = nullptr)
{
    ButtonClass* toggle = AddButton(parent, x, y, -1, "YES", left, right, tooltip);
    toggle->SetToggleState(on);
    return toggle;
}

// A text input L + 4 high; enter (may be null) runs when Enter is pressed in it.
inline TextInputClass* AddTextInput(ViewportClass* parent, int x, int y, int width, const char* text,
                                    ObjectCallback enter, const char* tooltip = nullptr)
{
    auto* field = new TextInputClass();
    field->SetFocusFunction(ClearAllDeckEditorSelections);
    parent->AddChild(field);
    field->Setup(parent, x, y, width, PanelLineHeight() + 4, text, enter, 0, nullptr, nullptr);
    if (tooltip != nullptr)
        field->SetName(tooltip);
    return field;
}

// A pull-down L + 4 high; change (may be null) runs when an entry is chosen.
inline PullDownSelectorClass* AddPullDown(ViewportClass* parent, int x, int y, int width, ObjectCallback change,
                                          const char* tooltip = nullptr)
{
    auto* selector = new PullDownSelectorClass();
    parent->AddChild(selector);
    selector->Setup(parent, x, y, width, PanelLineHeight() + 4, change);
    if (tooltip != nullptr)
        selector->SetName(tooltip);
    return selector;
}

// A passive box (identifier -1 unless given) that widens with its parent.
inline BoxClass* AddBox(ViewportClass* parent, int x, int y, int width, int height, int identifier = -1)
{
    auto* box = new BoxClass();
    box->Setup(parent, x, y, width, height);
    box->SetIdentifier(identifier);
    parent->AddChild(box);
    return box;
}

// A resize bar between two neighbours in parent: orientation 1 side by side, 0 stacked.
inline ResizeBarClass* AddResizeBar(ViewportClass* parent, ObjectClass* first, ObjectClass* second, int orientation)
{
    auto* bar = new ResizeBarClass();
    bar->Setup(parent, first, second, orientation, false);
    parent->AddChild(bar);
    return bar;
}
