// Sending a player's zones as one game message (a deck loaded, a pack opened).
#include "game/Game.h"

#include "core/PayloadLines.h"
#include "core/State.h"
#include "plugin/Plugin.h"

namespace {

// The four lines of a card record: card index, game id, owner, controller.
void AppendCardRecord(std::string& payload, const ItemClass& zone, int i)
{
    AppendIntLine(payload, zone.GetChildCardIndex(i));
    AppendIntLine(payload, zone.GetChildGameId(i));
    AppendIntLine(payload, zone.GetChildOwnerId(i));
    AppendIntLine(payload, zone.GetChildControllerId(i));
}

}  // namespace

void GameClass::SendDeck(int owner, int sender, int addressee, int zone, bool broadcast, bool logFlag)
{
    const int deck = mAllDecks.FindDeckByOwner(owner);
    const PluginClass& plugin = *gState->GetPlugin();
    if (deck < 0 || mAllDecks.DeckAt(deck).GetNumEntries() == 0 || (zone != -1 && !plugin.IsValidGameZoneIndex(zone)))
        return;
    const DeckRecordClass& record = mAllDecks.DeckAt(deck);
    std::string payload;
    AppendIntLine(payload, owner);
    AppendIntLine(payload, zone);
    AppendIntLine(payload, logFlag ? 1 : 0);
    const int first = zone == -1 ? 0 : zone;
    const int end = zone == -1 ? plugin.GetNumGameZones() : zone + 1;
    for (int z = first; z < end; ++z) {
        const ItemClass* cards = z < record.GetNumEntries() ? &record.ZoneAt(z) : nullptr;
        AppendIntLine(payload, cards != nullptr ? cards->GetNumEntries() : 0);
        for (int i = 0; cards != nullptr && i < cards->GetNumEntries(); ++i)
            AppendCardRecord(payload, *cards, i);
    }
    SendGameMessageString(payload, GENERICGAMEDECK, sender, addressee, broadcast);
}
