// The state object's deck operations: loading a deck of the plug-in's decks/ folder into the deck
// being edited, and a deck zone of that deck into a shared zone.
#include "deck/StateDeck.h"

#include "core/CoreHooks.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "game/SharedDeck.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"

#include <string>
#include <vector>

int LoadPluginDeck(StateClass& state, const char* fileName)
{
    const std::string name = fileName != nullptr ? fileName : "";
    const int kind = EndsWithNoCase(name, ".txt") ? 1 : EndsWithNoCase(name, ".dek") ? 2 : 0;
    const std::string folder = std::string("plugins/") + state.GetPlugin()->GetName() + "/decks";
    const std::string path = folder + "/" + name;
    // The name may come from the recent decks of a settings file: it stays in decks/.
    if (!PlatformIsSafeRelativePath(folder, name)) {
        WriteGameLogString("The deck name \"" + name + "\" leads outside " + folder + "/; it is not loaded.");
        return 1;
    }
    if (!FileExistsAtPath(path)) {
        WriteGameLogString("Deck file not found: " + path);
        return 1;
    }
    if (kind == 1)
        return state.GetDeck().ReadDeckList(path.c_str()) ? 1 : 0;
    if (kind == 2)
        return state.GetDeck().ReadDeckFile(path.c_str()) ? 1 : 0;
    return 1;
}

void LoadDeckToZone(int sharedZone, bool close)
{
    const PluginClass& plugin = *gState->GetPlugin();
    const int deckZone = gState->GetSelectedSuperZone();
    const bool shuffled = deckZone <= 29 && plugin.IsDeckZoneShuffledOnLoad(deckZone);
    DeckClass& deck = gState->GetDeck();
    deck.MatchSuperZonesToPlugin();
    GameClass& game = gState->GetGame();
    SharedDeckRecordClass& shared = game.GetSharedDecks();
    if (!plugin.IsValidSharedZoneIndex(sharedZone) || !plugin.IsValidDeckZoneIndex(deckZone) ||
        deckZone >= deck.GetNumEntries() || sharedZone >= shared.GetNumEntries())
        return;
    std::vector<DeckCardName> names;
    // A listed card was found by its name and set, so it has both fields.
    for (int card : deck.SuperZoneAt(deckZone).GetListedCards())
        names.push_back({plugin.GetCardField(card, 0), plugin.GetCardField(card, 1)});
    // More cards than the zone holds: nothing is loaded, and the table shows the line saying so.
    if (LoadSharedZone(game, {.loaderId = game.GetYourIdOnNetwork(),
                              .zone = sharedZone,
                              .shuffled = shuffled,
                              .names = &names,
                              .actingSeat = true}) != nullptr) {
        gCoreHooks.SetMainWindowView(kGameTableView);
        return;
    }
    deck.RequestCardImages();
    if (close)
        gCoreHooks.SetMainWindowView(kGameTableView);
}
