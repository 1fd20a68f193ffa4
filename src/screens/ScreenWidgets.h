// The screens' widget groups (screens/StateWidgets.h), one accessor each for every file that
// builds, lays out or refreshes them, and the small widget tests those files share.
#pragma once

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Object.h"

class DeckListSpreadSheetClass;

inline StateWidgets& ScreenWidgets()
{
    return GetWidgets();
}

inline DeckEditorWidgets& EditorWidgets()
{
    return ScreenWidgets().deckEditor;
}

inline DialogFieldWidgets& FieldWidgets()
{
    return ScreenWidgets().dialogFields;
}

inline TableAreaWidgets& AreaWidgets()
{
    return ScreenWidgets().tableArea;
}

inline ServerViewWidgets& ServerWidgets()
{
    return ScreenWidgets().serverView;
}

inline AppearancePageWidgets& AppearanceWidgets()
{
    return ScreenWidgets().preferences.appearance;
}

// The list of the deck zone selected in the editor; null when the plug-in has no such zone.
DeckListSpreadSheetClass* CurrentDeckList();

inline void SetEnabled(ObjectClass* widget, bool on)
{
    if (widget != nullptr)
        widget->SetIsEnabled(on);
}

inline bool IsShown(const ObjectClass* window)
{
    return window != nullptr && window->IsVisible();
}
