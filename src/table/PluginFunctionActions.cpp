// The table actions of the plug-in's card and general functions: each kind's actions, the
// actions of a loaded plug-in's functions and running them, and the least forms of the actions
// that arrive with table play.
#include "table/PluginFunctionActions.h"

#include "core/CardChanges.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "table/Dice.h"
#include "table/DrawCards.h"
#include "table/SelectionFunctions.h"
#include "table/TableDispatch.h"
#include "table/TurnAndPhase.h"

#include <array>
#include <utility>

namespace {

template <int Kind>
void RotateSelectionOfKind()
{
    RotateSelectionFunction(Kind);
}

template <int Kind>
void ApplyCardFunctionOfKind()
{
    ApplyCardFunctionToSelection(Kind);
}

template <int Kind>
void ArmCardFunctionOfKind()
{
    ArmCardFunctionTool(Kind);
}

template <int Sides>
void RollDieOfSides()
{
    RollDieOfSidesFunction(Sides);
}

template <int Slot>
void RunTransferOfSlot()
{
    RunPluginGeneralFunction(Slot);
}

template <int... Kinds>
constexpr std::array<PluginCallback, sizeof...(Kinds)> MakeArmTable(std::integer_sequence<int, Kinds...>)
{
    return {&ArmCardFunctionOfKind<Kinds>...};
}

template <int... Kinds>
constexpr std::array<PluginCallback, sizeof...(Kinds)> MakeApplyTable(std::integer_sequence<int, Kinds...>)
{
    return {&ApplyCardFunctionOfKind<Kinds>...};
}

template <int... Slots>
constexpr std::array<PluginCallback, sizeof...(Slots)> MakeTransferTable(std::integer_sequence<int, Slots...>)
{
    return {&RunTransferOfSlot<Slots>...};
}

// Index 0 stands for kind 0, so index k arms kind k (0..38).
constexpr auto kArmActions = MakeArmTable(std::make_integer_sequence<int, kLastCardChange + 1>{});
constexpr auto kApplyActions = MakeApplyTable(std::make_integer_sequence<int, kChangeRemoveCounterViolet + 1>{});
constexpr auto kTransferActions = MakeTransferTable(std::make_integer_sequence<int, PluginClass::kMaxTransfers>{});

// Table tool mode of the marking tool.
constexpr int kMarkingToolMode = 5;

PluginClass* LoadedPlugin()
{
    return gState->GetPlugin();
}

}  // namespace

PluginCallback GetCardFunctionApplyAction(int kind)
{
    switch (kind) {
    case kChangeNote:
        return &EditNoteFunction;
    case kChangeTurnOver:
        return &TurnOverSelectionFunction;
    case kChangeTurnAllImmunity:
        return &ToggleTurnAllImmunitySelectionFunction;
    case kChangeController:
        return &ChangeOwnerSelectionFunction;
    case kChangeRotate0:
        return &RotateSelectionOfKind<kChangeRotate0>;
    case kChangeRotate90:
        return &RotateSelectionOfKind<kChangeRotate90>;
    case kChangeRotate180:
        return &RotateSelectionOfKind<kChangeRotate180>;
    case kChangeRotate270:
        return &RotateSelectionOfKind<kChangeRotate270>;
    case kChangeClear:
        return &ClearSelectedCardsFunction;
    case kChangeHover:
        return &HoverSelectionFunction;
    default:
        return IsAddCounterChange(kind) || IsRemoveCounterChange(kind) ? kApplyActions[kind] : nullptr;
    }
}

PluginCallback GetCardFunctionModeAction(int kind)
{
    if (kind == kChangeNote)
        return &EditNoteFunction;
    if ((kind >= kChangeTurnOver && kind <= kChangeRemoveCounterViolet) || kind == kChangeClear || kind == kChangeHover)
        return kArmActions[kind];
    return nullptr;
}

PluginCallback GetGeneralFunctionAction(int kind)
{
    switch (kind) {
    case 1:
        return &DrawOneCardFunction;
    case 2:
        return &DrawCardToTableFunction;
    case 3:
        return &FlipCoinFunction;
    case 4:
        return &RollDieOfSides<3>;
    case 5:
        return &RollDieOfSides<4>;
    case 6:
        return &RollDieOfSides<6>;
    case 7:
        return &RollDieOfSides<8>;
    case 8:
        return &RollDieOfSides<10>;
    case 9:
        return &RollDieOfSides<12>;
    case 10:
        return &RollDieOfSides<20>;
    case 11:
        return &RollDieOfSides<100>;
    case 12:
    case 13:
        return &SpawnCardFunction;
    case 14:
        return &RotateAllYourCardsTo0Function;
    case 15:
        return &RotateAllYourCardsTo90Function;
    case 16:
        return &RotateAllYourCardsTo180Function;
    case 17:
        return &RotateAllYourCardsTo270Function;
    case 18:
        return &PreviousPhase;
    case 19:
        return &NextPhase;
    case 20:
        return &PreviousTurn;
    case 21:
        return &NextTurn;
    default:
        return nullptr;
    }
}

PluginCallback GetTransferAction(int slot)
{
    return slot >= 0 && slot < PluginClass::kMaxTransfers ? kTransferActions[slot] : nullptr;
}

PluginCallback GetCardFunctionCallback(const PluginClass& plugin, int i)
{
    return GetCardFunctionApplyAction(plugin.GetCardFunctionBoundKind(i));
}

PluginCallback GetCardFunctionModeCallback(const PluginClass& plugin, int i)
{
    return GetCardFunctionModeAction(plugin.GetCardFunctionBoundKind(i));
}

PluginCallback GetGeneralFunctionCallback(const PluginClass& plugin, int i)
{
    switch (const int run = plugin.GetGeneralFunctionBoundKind(i)) {
    case kRunTransfer:
        return GetTransferAction(plugin.GetGeneralFunctionTransferSlot(i));
    case kRunToggleMarking:
        return &ToggleMarkingFunction;
    case kRunClearMarkings:
        return &ClearArrowsFunction;
    default:
        return GetGeneralFunctionAction(run);
    }
}

bool RunCardFunction(const PluginClass& plugin, int i)
{
    PluginCallback action = GetCardFunctionCallback(plugin, i);
    if (action == nullptr)
        return true;
    action();
    return false;
}

bool RunGeneralFunction(const PluginClass& plugin, int i)
{
    PluginCallback action = GetGeneralFunctionCallback(plugin, i);
    if (action == nullptr)
        return true;
    action();
    return false;
}

void RunBoundGeneralFunction(int i)
{
    if (const PluginClass* plugin = LoadedPlugin())
        RunGeneralFunction(*plugin, i);
}

void RunBoundCardFunction(int i)
{
    if (const PluginClass* plugin = LoadedPlugin())
        RunCardFunction(*plugin, i);
}

void EditNoteFunction() { ToggleEditNotesWindow(); }
void RotateAllYourCardsTo0Function() {}    // Least form: arrives with table play.
void RotateAllYourCardsTo90Function() {}   // Least form: arrives with table play.
void RotateAllYourCardsTo180Function() {}  // Least form: arrives with table play.
void RotateAllYourCardsTo270Function() {}  // Least form: arrives with table play.
void RunPluginGeneralFunction(int) {}      // Least form: arrives with table play.
void ClearArrowsFunction() {}              // Least form: arrives with table play.

void ToggleMarkingFunction()
{
    gState->SetTableToolMode(gState->GetTableToolMode() == kMarkingToolMode ? 0 : kMarkingToolMode);
}
