// The game messages of table play.
#include "game/TableMessages.h"

#include "core/CardChanges.h"
#include "core/Edition.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"

#include <cmath>

namespace {

// Positions that are no number go as 0, so no receiver ever reads a NaN.
void AppendPosition(std::string& payload, float value)
{
    AppendFloatLine(payload, std::isfinite(value) ? value : 0.0f);
}

int PositionAt(const std::vector<int>& positions, int i)
{
    return i < static_cast<int>(positions.size()) ? positions[static_cast<size_t>(i)] : 0;
}

void AppendFlag(std::string& payload, bool on)
{
    AppendTextLine(payload, on ? "T" : "F");
}

// The game's send path sends nothing while the game is offline or its connection is down.
void SendToOthers(GameClass& game, const std::string& text, int kind, int sender)
{
    game.SendGameMessageString(text, kind, sender, sender, true);
}

}  // namespace

std::string BuildTransferItemToTable(int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                     const ItemRecordClass& cards, int moveFlag)
{
    std::string payload;
    AppendIntLine(payload, sourceOwner);
    AppendIntLine(payload, sourceZone);
    AppendIntLine(payload, moveFlag);
    AppendIntLine(payload, cards.GetNumEntries());
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass& card = cards.At(i);
        AppendIntLine(payload, PositionAt(positions, i));
        AppendIntLine(payload, card.GetGameId());
        AppendIntLine(payload, card.GetRotation());
        AppendIntLine(payload, card.GetIsTurnedOver() ? 1 : 0);
        if (!IsEarlierBuild())
            AppendIntLine(payload, card.GetIsHovering() ? 1 : 0);
        AppendIntLine(payload, card.GetIsImmuneToTurnAll() ? 1 : 0);
        AppendIntLine(payload, card.GetOwnerId());
        AppendIntLine(payload, card.GetControllerId());
        for (int c = 0; c < ItemClass::kNumCounters; ++c)
            if (IsCounterOnWire(c))
                AppendIntLine(payload, card.GetCounter(c));
        AppendIntLine(payload, card.GetCardIndex());
        AppendTextLine(payload, card.GetNote());
        AppendPosition(payload, card.GetX());
        AppendPosition(payload, card.GetY());
        if (!IsEarlierBuild()) {
            AppendIntLine(payload, card.GetArrowAngle());
            AppendPosition(payload, card.GetArrowLength());
        }
    }
    return payload;
}

void SendTransferItemToTable(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                             const ItemRecordClass& cards, int moveFlag)
{
    if (cards.GetNumEntries() == 0)
        return;
    SendToOthers(game, BuildTransferItemToTable(sourceOwner, sourceZone, positions, cards, moveFlag),
                 GENERICGAMETRANSFERITEMTOTABLE, game.GetYourIdOnNetwork());
}

void SendTransferItemToTableDefault(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                    const ItemRecordClass& cards)
{
    SendTransferItemToTable(game, sourceOwner, sourceZone, positions, cards, 0);
}

std::string BuildTransferItemToZone(int sourceOwner, int sourceZone, const std::vector<int>& positions, int destOwner,
                                    int destZone, int destPosition, const ItemRecordClass& cards, int drawFlag,
                                    int moveFlag)
{
    std::string payload;
    for (int value :
         {sourceOwner, sourceZone, destOwner, destZone, destPosition, drawFlag, moveFlag, cards.GetNumEntries()})
        AppendIntLine(payload, value);
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass& card = cards.At(i);
        AppendIntLine(payload, card.GetCardIndex());
        AppendIntLine(payload, card.GetGameId());
        AppendIntLine(payload, card.GetOwnerId());
        AppendIntLine(payload, card.GetControllerId());
        if (!IsEarlierBuild())
            AppendIntLine(payload, card.GetIsTurnedOver() ? 1 : 0);
        AppendIntLine(payload, PositionAt(positions, i));
    }
    return payload;
}

void SendTransferItemToZone(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                            int destOwner, int destZone, int destPosition, const ItemRecordClass& cards, int drawFlag,
                            int moveFlag)
{
    SendToOthers(game,
                 BuildTransferItemToZone(sourceOwner, sourceZone, positions, destOwner, destZone, destPosition, cards,
                                         drawFlag, moveFlag),
                 GENERICGAMETRANSFERITEMTOZONE, game.GetYourIdOnNetwork());
}

void SendTransferItemToZoneDefault(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                   int destOwner, int destZone, int destPosition, const ItemRecordClass& cards)
{
    SendTransferItemToZone(game, sourceOwner, sourceZone, positions, destOwner, destZone, destPosition, cards, 0, 0);
}

std::string BuildAlterItemOnTable(int code, const ItemRecordClass& cards)
{
    std::string payload;
    AppendIntLine(payload, code);
    AppendIntLine(payload, cards.GetNumEntries());
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        AppendIntLine(payload, cards.At(i).GetGameId());
    if (cards.GetNumEntries() == 0)
        return payload;
    const ItemClass& first = cards.At(0);
    if (code == kChangeNote)
        AppendTextLine(payload, first.GetNote());
    else if (code == kChangeTurnOver)
        AppendFlag(payload, first.GetIsTurnedOver());
    else if (code == kChangeTurnAllImmunity)
        AppendFlag(payload, first.GetIsImmuneToTurnAll());
    else if (code == kChangeController)
        AppendIntLine(payload, first.GetControllerId());
    else if (IsAddCounterChange(code) || IsRemoveCounterChange(code))
        for (int i = 0; i < cards.GetNumEntries(); ++i)
            AppendIntLine(payload, cards.At(i).GetCounter(CounterColourOfChange(code)));
    else if (IsSetCounterChange(code))
        AppendIntLine(payload, first.GetCounter(CounterColourOfChange(code)));
    else if (code == kChangeHover)
        AppendFlag(payload, first.GetIsHovering());
    return payload;
}

void SendAlterItemOnTable(GameClass& game, int sender, int code, const ItemRecordClass& cards)
{
    // Nor does the earlier program send a hovering change, which it does not have.
    if (cards.GetNumEntries() == 0 || (IsEarlierBuild() && code == kChangeHover))
        return;
    SendToOthers(game, BuildAlterItemOnTable(code, cards), GENERICGAMEALTERITEMONTABLE, sender);
}

void SendMark(GameClass& game, float x1, float y1, float x2, float y2)
{
    std::string payload;
    AppendPosition(payload, x1);
    AppendPosition(payload, y1);
    AppendPosition(payload, x2);
    AppendPosition(payload, y2);
    SendToOthers(game, payload, GENERICGAMEMARK, game.GetYourIdOnNetwork());
}

void SendTableContents()
{
    const ItemRecordClass& cards = GetTableCards();
    std::vector<int> positions;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        positions.push_back(i);
    SendTransferItemToTableDefault(gState->GetGame(), kTableOwner, -1, positions, cards);
}
