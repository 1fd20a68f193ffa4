// The deck editor's lists as its builders leave them, over a small plug-in, for the tests of what
// acts on them: the tiled view, the preview panel's switches, and cards dragged out of the lists.
#pragma once

#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "ui/widgets/Viewport.h"

// The plug-in's cards become Alder, Beech, Briar and the token Seedling (columns Name, Set, Type,
// every one shown in lists), with one deck zone.
inline void UseTreeCards(PluginClass& plugin)
{
    const char* columns[] = {"Name", "Set", "Type"};
    plugin.SetNumColumns(3);
    for (int c = 0; c < 3; ++c) {
        plugin.SetColumnName(c, columns[c]);
        plugin.SetColumnShown(c, 1);
        plugin.SetColumnOrder(c, c);
    }
    plugin.SetNumOrderedColumns(3);
    plugin.SetTypeColumn(2);
    for (const char* row : {"Alder\tA\tTree", "Beech\tA\tTree", "Briar\tA\tShrub", "Seedling\tA\tToken Tree"})
        plugin.ReadCardDataRow(0, row);
    plugin.SortCards();
    plugin.SetNumDeckZones(1);
}

// The lists' calls to the editor around them do nothing.
inline void InstallQuietDeckListCalls()
{
    DeckListEditorCalls calls;
    calls.RefreshEditorState = [] {};
    DeckListSpreadSheetClass::SetEditorCalls(calls);
}

// A deck-zone list of zone (or, with isPool, the card pool list) at (x, y, width, height) in
// parent, with the column "#" and the plug-in's columns.
inline DeckListSpreadSheetClass* AddDeckEditorList(ViewportClass* parent, int zone, bool isPool, int x, int y,
                                                   int width, int height)
{
    auto* list = new DeckListSpreadSheetClass(zone, isPool);
    parent->AddChild(list);
    list->AddColumn("#");
    const PluginClass& plugin = *gState->GetPlugin();
    for (int k = 0; k < plugin.GetNumOrderedColumns(); ++k)
        list->AddColumn(plugin.GetColumnName(plugin.GetColumnOrder(k)));
    list->SetupSpreadSheet(parent, x, y, width, height);
    list->SetRowCapacity(1000);
    return list;
}

// The library at (x, y, width, height) in parent with the plug-in's columns, showing its cards.
inline LibrarySpreadSheetClass* AddDeckEditorLibrary(ViewportClass* parent, int x, int y, int width, int height)
{
    auto* library = new LibrarySpreadSheetClass();
    parent->AddChild(library);
    const PluginClass& plugin = *gState->GetPlugin();
    for (int k = 0; k < plugin.GetNumOrderedColumns(); ++k)
        library->AddColumn(plugin.GetColumnName(plugin.GetColumnOrder(k)));
    library->SetupSpreadSheet(parent, x, y, width, height);
    library->SetRowCapacity(gState->GetPlugin()->GetNumEntries());
    library->Resort();
    return library;
}
