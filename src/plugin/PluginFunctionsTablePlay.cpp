// Least forms of table play's actions that the plug-in's functions bind, until table play replaces
// them with the game actions; the actions on the selected table cards are the table's own
// (table/SelectionFunctions.cpp). Only the marking mode switch has an effect here.
#include "plugin/PluginFunctions.h"

#include "core/State.h"

namespace {

// Table tool mode of the marking tool.
constexpr int kMarkingToolMode = 5;

}  // namespace

void EditNoteFunction() {}                 // Least form: arrives with table play.
void RotateAllYourCardsTo0Function() {}    // Least form: arrives with table play.
void RotateAllYourCardsTo90Function() {}   // Least form: arrives with table play.
void RotateAllYourCardsTo180Function() {}  // Least form: arrives with table play.
void RotateAllYourCardsTo270Function() {}  // Least form: arrives with table play.
void RunPluginGeneralFunction(int) {}      // Least form: arrives with table play.
void ClearArrowsFunction() {}              // Least form: arrives with table play.

void ToggleMarkingFunction()
{
    if (gState == nullptr)
        return;
    gState->SetTableToolMode(gState->GetTableToolMode() == kMarkingToolMode ? 0 : kMarkingToolMode);
}
