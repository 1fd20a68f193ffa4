// The tokens panel's list: the plug-in's tokens in name order, narrowed by the search field.
#include "screens/deckeditor/TokenSpreadSheet.h"

#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "ui/widgets/TextInput.h"

// Narrows the plug-in's name-sorted card rows to the tokens whose name begins with the search
// text. ApplyFilters empties the shown-row table, then appends each passing row in ascending row
// order, which is already name order. PassesQuickSearch expects a loaded plug-in once a text is
// entered; ApplyFilters checks for one before calling it.
bool TokenSpreadSheetClass::ApplyFilters()
{
    ClearShownRows();
    const PluginClass* plugin = gState != nullptr ? gState->GetPlugin() : nullptr;
    // The shown rows are cleared before this return, so without a plug-in the list ends up empty.
    if (plugin == nullptr)
        return true;
    const bool everyCard = plugin->GetTypeColumn() < 0;
    for (int row = 0; row < GetNumEntries(); ++row)
        if ((everyCard || plugin->IsToken(GetCardOfRow(row))) && PassesQuickSearch(row))
            AppendShownRow(row);
    DropSelectionPastShownRows();
    return true;
}

bool TokenSpreadSheetClass::PassesQuickSearch(int row) const
{
    const TextInputClass* field = GetQuickSearchField();
    if (field == nullptr || field->GetTextLength() == 0)
        return true;
    return StartsWithNoCase(gState->GetPlugin()->GetCardNameOrSpawned(GetCardOfRow(row)), field->GetText());
}

const char* TokenSpreadSheetClass::GetCellDisplayText(int row, int column) const
{
    const int card = GetCardOfRow(row);
    if (card < 0 || column != 0)
        return "";
    const char* name = gState->GetPlugin()->GetCardField(card, 0);
    return name != nullptr ? name : "";
}
