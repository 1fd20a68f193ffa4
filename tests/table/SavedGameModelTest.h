// A game model for the saved-game tests of both forms: a plug-in of two global and two player
// statistics and the red counter, and Ann, Bob and Cid (Cid watching), with the helpers that lay
// cards and read the saved file.
#pragma once

#include "game/GameTestSupport.h"

#include "core/CardChanges.h"

#include <string>
#include <vector>

class SavedGameModelTest : public GameModelTest
{
protected:
    SavedGameModelTest()
    {
        PluginClass& plugin = Plugin();
        plugin.SetName("Testgame");
        plugin.SetGlobalStatName(0, "Round");
        plugin.SetGlobalStatInitialValue(0, 1);
        plugin.SetGlobalStatName(1, "Tide");
        plugin.SetPlayerStatName(0, "Life");
        plugin.SetPlayerStatInitialValue(0, 20);
        plugin.SetPlayerStatName(1, "Ink");
        // An add-counter function of colour 3 (red) enables the red counter.
        plugin.SetNumCardFunctions(1);
        plugin.BindCardFunctionKind(0, kChangeAddCounterRed);
        AddPlayers(Game(), {1, 2, 3}, {3});
        Game().GetPlayerList().GetEntry(0)->SetName("Ann");
        Game().GetPlayerList().GetEntry(1)->SetName("Bob");
        Game().GetPlayerList().GetEntry(2)->SetName("Cid");
    }

    void AddToZone(int owner, int zone, int cardIndex, int controller = -1)
    {
        ItemClass card = Card(MakeNewCardId(1), owner, cardIndex);
        if (controller >= 0)
            card.SetControllerId(controller);
        Game().GetAllDecks().AddCard(owner, zone, AllDecksRecordClass::kBottom, card);
    }

    std::string Saved(const char* name = "SavedGame.txt")
    {
        return folder.ReadFile(std::string("plugins/Testgame/saved/") + name);
    }
    void WriteSave(const std::string& text) { folder.WriteFile("plugins/Testgame/saved/SavedGame.txt", text); }

    std::vector<int> CardIndexes(const ItemClass& zone)
    {
        std::vector<int> cards;
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            cards.push_back(zone.GetChildCardIndex(i));
        return cards;
    }
    const ItemClass& PlayerZone(int owner, int zone) { return *Game().GetAllDecks().FindZone(owner, zone); }
};
