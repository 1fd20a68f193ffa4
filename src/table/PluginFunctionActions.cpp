// The table actions of the plug-in's card and general functions: each kind's actions, the
// actions of a loaded plug-in's functions and running them, the card transfers, turning all of
// one's cards and clearing the markings.
#include "table/PluginFunctionActions.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/GeneralFunctions.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/GameMessages.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "game/TableCardChanges.h"
#include "game/TableMarkingData.h"
#include "game/TableMessages.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/Dice.h"
#include "table/DrawCards.h"
#include "table/PutOnTable.h"
#include "table/SelectionFunctions.h"
#include "table/TableDispatch.h"
#include "table/TableHooks.h"
#include "table/TablePlay.h"
#include "table/TableView.h"
#include "table/TurnAndPhase.h"
#include "ui/draw/Redraw.h"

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

// One end of a transfer as this seat finds it: a listed player's game zone, a shared zone or the
// table; count is the cards in the zone, -1 when the place is not there.
struct TransferEnd
{
    int owner = kTableOwner;
    int zone = -1;
    int count = -1;
};

// The place an owner code of a transfer names: the performer, the player in a seat, a shared zone
// or (as a destination) the table. An empty seat, a player without the zone or a zone the plug-in
// does not have is no place (count -1).
TransferEnd FindTransferEnd(int code, int zone)
{
    GameClass& game = Game();
    const PluginClass& plugin = *LoadedPlugin();
    TransferEnd end;
    end.zone = zone;
    if (code == kTransferTable) {
        end.count = 0;
        return end;
    }
    if (code == kTransferShared) {
        // The legacy program's transfers know no shared zones.
        const ItemClass* shared = GetEditionTraits().hasSharedZones ? game.GetSharedDecks().FindZone(zone) : nullptr;
        end.owner = kSharedOwner;
        end.count = shared != nullptr ? shared->GetNumEntries() : -1;
        return end;
    }
    end.owner = code == kTransferPerformer ? YourId() : (code >= 0 ? game.GetSeatPlayerId(code) : -1);
    if (!IsListed(end.owner) || !plugin.IsValidGameZoneIndex(zone) ||
        game.GetAllDecks().FindZone(end.owner, zone) == nullptr)
        end.count = -1;
    else
        end.count = game.GetAllDecks().GetZoneCardCount(end.owner, zone);
    return end;
}

// A place in a zone of count cards: 'T' the top, 'B' the bottom, 'R' drawn at random (0 in an
// empty zone).
int TransferPosition(char where, int count)
{
    if (where == 'B')
        return count - 1;
    if (where == 'R')
        return count > 0 ? RandomInRange(0, count - 1) : 0;
    return 0;
}

// A copy of the card at position of the source, made ready to travel; false when there is none.
bool TakeTransferCard(const TransferEnd& source, int position, ItemClass& card)
{
    GameClass& game = Game();
    if (source.owner == kSharedOwner) {
        const ItemClass* shared = game.GetSharedDecks().FindZone(source.zone);
        if (shared == nullptr || !shared->GetChild(position, card))
            return false;
    } else {
        game.GetAllDecks().GetCardAt(source.owner, source.zone, position, card);
    }
    card.SetKind(ItemClass::kKindCard);
    PrepareCardForTable(card);
    return true;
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
    case kGeneralDrawCard:
        return &DrawOneCardFunction;
    case kGeneralDrawCardToTable:
        return &DrawCardToTableFunction;
    case kGeneralFlipCoin:
        return &FlipCoinFunction;
    case kGeneralRollD3:
        return &RollDieOfSides<3>;
    case kGeneralRollD4:
        return &RollDieOfSides<4>;
    case kGeneralRollD6:
        return &RollDieOfSides<6>;
    case kGeneralRollD8:
        return &RollDieOfSides<8>;
    case kGeneralRollD10:
        return &RollDieOfSides<10>;
    case kGeneralRollD12:
        return &RollDieOfSides<12>;
    case kGeneralRollD20:
        return &RollDieOfSides<20>;
    case kGeneralRollD100:
        return &RollDieOfSides<100>;
    case kGeneralSpawnCard:
    case kGeneralSpawnPlayerIcon:
        return &SpawnCardFunction;
    case kGeneralRotateAllTo0:
        return &RotateAllYourCardsTo0Function;
    case kGeneralRotateAllTo90:
        return &RotateAllYourCardsTo90Function;
    case kGeneralRotateAllTo180:
        return &RotateAllYourCardsTo180Function;
    case kGeneralRotateAllTo270:
        return &RotateAllYourCardsTo270Function;
    case kGeneralPreviousPhase:
        return &PreviousPhase;
    case kGeneralNextPhase:
        return &NextPhase;
    case kGeneralPreviousTurn:
        return &PreviousTurn;
    case kGeneralNextTurn:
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

void EditNoteFunction()
{
    gTableHooks.ToggleEditNotesWindow();
}

namespace {

// Turns the local player's cards to rotation here, and on the other seats through the message.
void RotateAllYourCardsFunction(int rotation)
{
    if (!YouMayChangeGame())
        return;
    RotateAllYourCardsAndSend(Game(), YourId(), rotation);
}

}  // namespace

void RotateAllYourCardsTo0Function()
{
    RotateAllYourCardsFunction(0);
}

void RotateAllYourCardsTo90Function()
{
    RotateAllYourCardsFunction(1);
}

void RotateAllYourCardsTo180Function()
{
    RotateAllYourCardsFunction(2);
}

void RotateAllYourCardsTo270Function()
{
    RotateAllYourCardsFunction(3);
}

void RunPluginGeneralFunction(int t)
{
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr || !YouMayChangeGame() || t < 0 || t >= PluginClass::kMaxTransfers)
        return;
    const TransferEnd source = FindTransferEnd(plugin->GetTransferSourceOwner(t), plugin->GetTransferSourceZone(t));
    const int destCode = plugin->GetTransferDestinationOwner(t);
    const TransferEnd dest = FindTransferEnd(destCode, plugin->GetTransferDestinationZone(t));
    // Both ends are checked before the card leaves its place, so it never vanishes.
    if (source.count <= 0 || source.owner == kTableOwner || dest.count < 0)
        return;
    const char sourceWhere = static_cast<char>(plugin->GetTransferSourcePosition(t));
    const char destWhere = static_cast<char>(plugin->GetTransferDestinationPosition(t));
    const int from = TransferPosition(sourceWhere, source.count);
    const int moveFlag = sourceWhere == 'R' || destWhere == 'R' ? 1 : 3;
    ItemClass card;
    if (!TakeTransferCard(source, from, card))
        return;
    GameClass& game = Game();
    const int you = YourId();
    ItemRecordClass moved;
    if (destCode == kTransferTable) {
        card.SetIsOnTable(true);
        card.SetIsTurnedOver(destWhere == 'D');
        const TableViewportClass* table = GetTableView();
        card.SetX(table != nullptr ? table->SnapToGrid(0.0f) : 0.0f);
        card.SetY(table != nullptr ? table->SnapToGrid(0.0f) : 0.0f);
        TablePut put;
        put.moverId = you;
        put.sourceOwner = source.owner;
        put.sourceZone = source.zone;
        put.sourcePositions = {from};
        put.count = 1;
        put.moveFlag = moveFlag;
        put.actingSeat = true;
        moved.Add(card);
        if (PutCardsOnTableAndSend(game, put, moved) != nullptr)
            return;
    } else {
        ZonePut put;
        put.moverId = you;
        put.sourceOwner = source.owner;
        put.sourceZone = source.zone;
        put.sourcePositions = {from};
        put.destOwner = dest.owner;
        put.destZone = dest.zone;
        // The bottom travels as the receivers' bottom, so every seat puts the card in the same place.
        put.destPosition = destWhere == 'B' ? -1 : TransferPosition(destWhere, dest.count);
        put.count = 1;
        put.moveFlag = moveFlag;
        put.actingSeat = true;
        moved.Add(card);
        if (PutCardsInZoneAndSend(game, put, moved) != nullptr)
            return;
    }
    SetNeedsRedraw();
}

void ClearArrowsFunction()
{
    if (!YouMayChangeGame())
        return;
    ClearTableLinesAndSend(Game());
}

void ToggleMarkingFunction()
{
    if (!YouMayChangeGame()) {
        gState->SetTableToolMode(0);
        return;
    }
    const int mode = gState->GetTableToolMode() == kMarkingToolMode ? 0 : kMarkingToolMode;
    // A press held from before does not become the first mark.
    if (TableViewportClass* table = GetTableView(); table != nullptr && mode == kMarkingToolMode)
        table->SetIsButtonHeld(false);
    // Every other tool and armed card function goes; the Mark button shows the mode.
    ResetTableMouseMode();
    gState->SetTableToolMode(mode);
    gTableHooks.RefreshMarkButton();
    SetNeedsRedraw();
}
