// Least forms of table play's actions that the plug-in's functions bind: table play replaces them
// with the game actions. Until then only the marking mode switch has an effect.
#include "plugin/PluginFunctions.h"

#include "core/State.h"

namespace {

// Table tool mode of the marking tool.
constexpr int kMarkingToolMode = 5;

}  // namespace

void EditNoteFunction() {}
void TurnOverSelectionFunction() {}
void ToggleTurnAllImmunitySelectionFunction() {}
void ChangeOwnerSelectionFunction() {}
void HoverSelectionFunction() {}
void ClearSelectedCardsFunction() {}
void RotateSelectionFunction(int) {}
void ApplyCardFunctionToSelection(int) {}
void ArmCardFunctionTool(int) {}
void DrawOneCardFunction() {}
void DrawCardToTableFunction() {}
void FlipCoinFunction() {}
void RollDieOfSidesFunction(int) {}
void SpawnCardFunction() {}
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
