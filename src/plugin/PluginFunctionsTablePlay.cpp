// Least forms of table play's actions that the plug-in's functions bind, until table play replaces
// them with the game actions; the actions on the selected table cards are the table's own
// (table/SelectionFunctions.cpp). Only the marking mode switch has an effect here.
#include "plugin/PluginFunctions.h"

#include "core/State.h"

namespace {

// Table tool mode of the marking tool.
constexpr int kMarkingToolMode = 5;

}  // namespace

void EditNoteFunction() {}
void DrawOneCardFunction() {}
void DrawCardToTableFunction() {}
void FlipCoinFunction() {}
void RollDieOfSidesFunction(int) {}
void RotateAllYourCardsTo0Function() {}
void RotateAllYourCardsTo90Function() {}
void RotateAllYourCardsTo180Function() {}
void RotateAllYourCardsTo270Function() {}
void PreviousPhase() {}
void NextPhase() {}
void PreviousTurn() {}
void NextTurn() {}
void RunPluginGeneralFunction(int) {}
void ClearArrowsFunction() {}

void ToggleMarkingFunction()
{
    if (gState == nullptr)
        return;
    gState->SetTableToolMode(gState->GetTableToolMode() == kMarkingToolMode ? 0 : kMarkingToolMode);
}
